/*
 * Relays level and screen reports to the registered IAnalyticsGame objects, and keeps the highest
 * completed level in memory over a copy in the preference store. The level reports end by raising
 * OnAnyEventSent, while the two screen reports do not. A won level passes through the setter,
 * which uses the getter to load the stored value before comparing.
 */
#include "sdk/analytics/AnalyticsGameService.h"

#include "engine/prefs/PlayerPrefs.h"
#include "sdk/core/ServiceLocator.h"
#include "sdk/core/Settings.h"
#include "sdk/analytics/AnalyticsSettings.h"

namespace brisvane {

void AnalyticsGameService::ResolveDependencies(ServiceLocator& serviceLocator) {
  // The flag is copied once, so a later change to the settings object is not seen here. When no
  // Settings can be resolved, the flag keeps its current value.
  if (auto settings = serviceLocator.Resolve<Settings>()) legacy_ = settings->analyticsSettings->UseLegacyEventSystem;
}

int AnalyticsGameService::LastNotifiedLevelCompleteValue() {
  // A negative value means the store has not been read yet. Zero cannot serve as that mark,
  // because it is what a new player's store yields.
  if (lastNotified_ < 0) lastNotified_ = engine::PlayerPrefs::GetInt(LastNotifiedLevelCompleteKey, 0);
  return lastNotified_;
}

void AnalyticsGameService::SetLastNotifiedLevelCompleteValue(int level) {
  // Going through the getter makes sure a level saved in an earlier run is loaded first. With 7
  // stored, 5 and 7 return here and 8 is written.
  if (level <= LastNotifiedLevelCompleteValue()) return;
  lastNotified_ = level;
  engine::PlayerPrefs::SetInt(LastNotifiedLevelCompleteKey, level);
}

void AnalyticsGameService::NotifyLevelStart(int level, const std::string& levelId, const VariantMap* data) {
  games_.ForEach([&](IAnalyticsGame& g) { g.NotifyLevelStart(level, levelId, data); });
  OnAnyEventSent.Invoke();
}

void AnalyticsGameService::NotifyLevelContinue(int level, const std::string& levelId, const VariantMap* data) {
  games_.ForEach([&](IAnalyticsGame& g) { g.NotifyLevelContinue(level, levelId, data); });
  OnAnyEventSent.Invoke();
}

void AnalyticsGameService::NotifyLevelCompleted(int level, const std::string& levelId, bool completed, const VariantMap* data) {
  games_.ForEach([&](IAnalyticsGame& g) { g.NotifyLevelCompleted(level, levelId, completed, data); });
  // With 4 stored and level 5 won, a reporter asking inside ForEach still gets 4, while an
  // OnAnyEventSent listener gets 5. A lost level leaves the value alone.
  if (completed) SetLastNotifiedLevelCompleteValue(level);
  OnAnyEventSent.Invoke();
}

void AnalyticsGameService::SendScreenShow(const std::string& screenName, std::optional<int> levelNumber, const VariantMap* parameters) {
  games_.ForEach([&](IAnalyticsGame& g) { g.SendScreenShow(screenName, levelNumber, parameters); });
}

void AnalyticsGameService::SendScreenAction(const std::string& screenName, const std::string& screenAction,
                                            std::optional<int> levelNumber, const VariantMap* parameters) {
  games_.ForEach([&](IAnalyticsGame& g) { g.SendScreenAction(screenName, screenAction, levelNumber, parameters); });
}

}  // namespace brisvane
