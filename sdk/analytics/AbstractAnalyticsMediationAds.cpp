/*
 * Picks the watch milestones worth reporting and looks up a module's override entry; both
 * functions are static and keep no state.
 */
#include "sdk/analytics/AbstractAnalyticsMediationAds.h"

namespace brisvane {

bool AbstractAnalyticsMediationAds::IsShouldNotify(int value, int max, const std::set<int>* valueOverride) {
  // An empty set differs from null: it blocks every value.
  if (valueOverride) return valueOverride->contains(value);
  // With max 12, values 0, 5 and 10 pass.
  return value % 5 == 0 && value <= max;
}

const AnalyticsEventsOverrideData* AbstractAnalyticsMediationAds::GetConstantsOverride(AnalyticsOverridableModule module) {
  if (module == AnalyticsOverridableModule::None || !AnalyticsEventsOverrideSettings::DoesInstanceExist()) return nullptr;
  const auto& settings = AnalyticsEventsOverrideSettings::Instance();
  if (!settings.IsOverridden(module)) return nullptr;
  return settings.GetOverrideSettings(module);
}

}  // namespace brisvane
