#pragma once
// The settings asset "AnalyticsEventsOverrideSettings": for the flagged modules, fixed lists of
// the level numbers and advertisement counts to report instead of the every-N rules.
#include <nlohmann/json_fwd.hpp>

#include <set>
#include <vector>

#include "sdk/analytics/AnalyticsOverridableModule.h"
#include "sdk/core/SingletonSettingsAsset.h"

namespace brisvane {

struct AnalyticsEventsOverrideData {
  AnalyticsOverridableModule AnalyticsModule = AnalyticsOverridableModule::None;
  std::vector<int> GameEventsOverride;
  std::vector<int> RewardedEventsOverride;
  std::vector<int> InterstitialEventsOverride;

  std::set<int> GameEventsOverrideHash() const { return {GameEventsOverride.begin(), GameEventsOverride.end()}; }
  std::set<int> RewardedEventsOverrideHash() const { return {RewardedEventsOverride.begin(), RewardedEventsOverride.end()}; }
  std::set<int> InterstitialEventsOverrideHash() const {
    return {InterstitialEventsOverride.begin(), InterstitialEventsOverride.end()};
  }
};

class AnalyticsEventsOverrideSettings : public SingletonSettingsAsset<AnalyticsEventsOverrideSettings> {
 public:
  static constexpr const char* AssetName = "AnalyticsEventsOverrideSettings";

  int ModulesToOverride = 0;  // AnalyticsOverridableModule flags
  std::vector<AnalyticsEventsOverrideData> Overrides;

  // Every flag of `module` set in ModulesToOverride (None never is).
  bool IsOverridden(AnalyticsOverridableModule module) const;
  // The first entry for the module, or null.
  const AnalyticsEventsOverrideData* GetOverrideSettings(AnalyticsOverridableModule module) const;

  void Apply(const nlohmann::json& json);
};

}  // namespace brisvane
