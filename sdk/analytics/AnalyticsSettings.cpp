/*
 * Loads the setting from JSON, passing the field's current value to the getter as its fallback.
 */
#include "sdk/analytics/AnalyticsSettings.h"

#include <nlohmann/json.hpp>

#include "engine/resources/JsonRead.h"

namespace brisvane {

using engine::JsonRead;

void AnalyticsSettings::Apply(const nlohmann::json& json) {
  UseLegacyEventSystem = JsonRead::Get(json, "UseLegacyEventSystem", UseLegacyEventSystem);
}

}  // namespace brisvane
