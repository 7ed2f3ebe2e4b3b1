/*
 * Reports the user profile and measures time spent in the background. The move to the background
 * stores a start time, and the return uses it up.
 */
#include "sdk/analytics/AbstractUserAnalytics.h"

#include "sdk/core/CommonUtility.h"
#include "sdk/core/RoutinesUtility.h"

namespace brisvane {

void AbstractUserAnalytics::SendUserInfo(const IUserAnalyticsInfo*, const VariantMap& data) {
  if (analytics) analytics->SendEvent(UserInfoEventName(), data, true);
}

void AbstractUserAnalytics::SendAppBackground() { backgroundSince_ = RoutinesUtility::RealtimeNow(); }

void AbstractUserAnalytics::SendAppForeground() {
  if (!backgroundSince_) return;
  const double away = RoutinesUtility::RealtimeNow() - *backgroundSince_;
  // Cleared before the analytics check, so a second return in a row sends nothing, even if the
  // first had no analytics object.
  backgroundSince_.reset();
  if (!analytics) return;
  // A negative span counts as zero: -0.5 gives 0.
  const float seconds = CommonUtility::RoundToDecimal(static_cast<float>(away > 0.0 ? away : 0.0), 2);
  VariantMap d;
  d.Set(TimeInBackgroundParameter(), seconds);
  analytics->SendEvent(AppForegroundEventName(), d, false);
}

}  // namespace brisvane
