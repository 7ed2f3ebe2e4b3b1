/*
 * Decides which level starts and completions become analytics events. The constructor may load an
 * override set of levels; both Notify methods then ask IsShouldNotify, and a completion must also
 * pass the failed-level switch and the game service's last notified level. That last level is only
 * read here, not updated.
 */
#include "sdk/analytics/AbstractAnalyticsGame.h"

#include "sdk/analytics/AnalyticsEventsOverrideSettings.h"

namespace brisvane {

AbstractAnalyticsGame::AbstractAnalyticsGame(std::shared_ptr<IAnalyticsGameService> gameService,
                                             std::shared_ptr<IAnalytics> analyticsService, AnalyticsOverridableModule module)
    : analyticsGameService(std::move(gameService)), analytics(std::move(analyticsService)) {
  if (module == AnalyticsOverridableModule::None || !AnalyticsEventsOverrideSettings::DoesInstanceExist()) return;
  const auto& settings = AnalyticsEventsOverrideSettings::Instance();
  if (!settings.IsOverridden(module)) return;
  if (const auto* entry = settings.GetOverrideSettings(module)) _levelNotificationOverride = entry->GameEventsOverrideHash();
}

bool AbstractAnalyticsGame::IsShouldNotify(int value, int maxValue) const {
  // The set replaces both the step and maxValue; an empty set lets no level through.
  if (_levelNotificationOverride) return _levelNotificationOverride->contains(value);
  const int every = NotifyEveryNEvent();
  // Handled first because a remainder by zero is undefined; with step 0 only value 0 passes,
  // whatever maxValue is.
  if (every == 0) return value == 0;
  // With step 5 and maxValue 20, levels 0, 5, 10, 15 and 20 pass, while 25 does not.
  return value <= maxValue && value % every == 0;
}

bool AbstractAnalyticsGame::IgnoreLastNotifiedLevelCompleteValue() const {
  auto game = analyticsGameService.lock();
  return game && game->IsLegacyEventSystemEnabled();
}

std::string AbstractAnalyticsGame::GetLevelStartEventName(int) const { return LevelStartEventName(); }

std::string AbstractAnalyticsGame::GetLevelCompleteEventName(int, bool completed) const {
  if (completed || !IsSendFailedLevelEventsEnabled()) return LevelCompleteEventName();
  return LevelFailEventName();
}

void AbstractAnalyticsGame::NotifyLevelStart(int level, const std::string&, const VariantMap* data) {
  if (!analytics || !IsShouldNotify(level, MaxNotifyLevel())) return;
  analytics->SendEvent(GetLevelStartEventName(level), data, false);
}

void AbstractAnalyticsGame::NotifyLevelCompleted(int level, const std::string&, bool completed, const VariantMap* data) {
  if (!analytics || !IsShouldNotify(level, MaxNotifyLevel())) return;
  if (!completed && !IsSendFailedLevelEventsEnabled()) return;
  auto game = analyticsGameService.lock();
  // With a last notified level of 7, a completion of 7 is dropped and 8 is sent. If the game
  // service is gone, the check is skipped and the event goes out.
  if (!IgnoreLastNotifiedLevelCompleteValue() && game && game->LastNotifiedLevelCompleteValue() >= level) return;
  analytics->SendEvent(GetLevelCompleteEventName(level, completed), data, false);
}

}  // namespace brisvane
