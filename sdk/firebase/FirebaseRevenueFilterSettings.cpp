/*
 * Supplies the default network names and overlays JSON values on the settings, passing each
 * field's current value as the fallback.
 */
#include "sdk/firebase/FirebaseRevenueFilterSettings.h"

#include <nlohmann/json.hpp>

#include "engine/resources/JsonRead.h"

namespace brisvane {

const std::vector<std::string>& FirebaseRevenueFilterSettings::DefaultNetworksToFilter() {
  static const std::vector<std::string> names = {"AdMob", "Google Ad Manager"};
  return names;
}

void FirebaseRevenueFilterSettings::Apply(const nlohmann::json& json) {
  using engine::JsonRead;
  _revenueFilterEnabledAndroid = JsonRead::Get(json, "RevenueFilterEnabledAndroid", _revenueFilterEnabledAndroid);
  _revenueFilterEnabledIos = JsonRead::Get(json, "RevenueFilterEnabledIos", _revenueFilterEnabledIos);
  // The list is assigned whole: names from the JSON replace the defaults and are not added to
  // them.
  _networksToFilter = JsonRead::Get(json, "NetworksToFilter", _networksToFilter);
}

}  // namespace brisvane
