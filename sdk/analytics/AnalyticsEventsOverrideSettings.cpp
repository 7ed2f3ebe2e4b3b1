/*
 * Loads the override settings from JSON and answers whether a module is overridden and with which
 * lists. The flag test and the entry lookup are independent: a flagged module may have no entry,
 * and an entry may belong to an unflagged module.
 */
#include "sdk/analytics/AnalyticsEventsOverrideSettings.h"

#include <nlohmann/json.hpp>

#include "engine/resources/JsonRead.h"

namespace brisvane {

bool AnalyticsEventsOverrideSettings::IsOverridden(AnalyticsOverridableModule module) const {
  const int flag = static_cast<int>(module);
  // With ModulesToOverride = 6, flag 2 passes (6 & 2 = 2), but flag 3 fails (6 & 3 = 2).
  return flag != 0 && (ModulesToOverride & flag) == flag;
}

const AnalyticsEventsOverrideData* AnalyticsEventsOverrideSettings::GetOverrideSettings(AnalyticsOverridableModule module) const {
  for (const auto& entry : Overrides)
    if (entry.AnalyticsModule == module) return &entry;
  return nullptr;
}

void AnalyticsEventsOverrideSettings::Apply(const nlohmann::json& json) {
  using engine::JsonRead;
  ModulesToOverride = JsonRead::Get(json, "ModulesToOverride", ModulesToOverride);
  // Old entries go before the array is looked for, so JSON without one leaves the list empty,
  // whereas the flags fall back to their current value.
  Overrides.clear();
  auto it = json.find("Overrides");
  if (it == json.end() || !it->is_array()) return;
  for (const auto& item : *it) {
    AnalyticsEventsOverrideData data;
    data.AnalyticsModule = static_cast<AnalyticsOverridableModule>(JsonRead::Get(item, "AnalyticsModule", 0));
    data.GameEventsOverride = JsonRead::Get(item, "GameEventsOverride", std::vector<int>{});
    data.RewardedEventsOverride = JsonRead::Get(item, "RewardedEventsOverride", std::vector<int>{});
    data.InterstitialEventsOverride = JsonRead::Get(item, "InterstitialEventsOverride", std::vector<int>{});
    Overrides.push_back(std::move(data));
  }
}

}  // namespace brisvane
