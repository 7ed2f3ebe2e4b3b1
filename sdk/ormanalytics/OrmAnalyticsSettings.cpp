/*
 * Loads the module's keys and server names from JSON over the present values.
 */
#include "sdk/ormanalytics/OrmAnalyticsSettings.h"

#include <nlohmann/json.hpp>

#include "engine/resources/JsonRead.h"

namespace brisvane {

using engine::JsonRead;

void OrmAnalyticsSettings::Apply(const nlohmann::json& json) {
  // Each field is its own default, so an absent key keeps it: the servers stay "EU1".
  _iosApiKey = JsonRead::Get(json, "IosApiKey", _iosApiKey);
  _androidApiKey = JsonRead::Get(json, "AndroidApiKey", _androidApiKey);
  _iosServerName = JsonRead::Get(json, "IosServerName", _iosServerName);
  _adnroidServerName = JsonRead::Get(json, "AndroidServerName", _adnroidServerName);
}

}  // namespace brisvane
