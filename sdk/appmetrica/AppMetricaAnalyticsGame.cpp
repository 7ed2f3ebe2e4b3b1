/*
 * Turns level notifications into AppMetrica events with a common set of properties. Start and
 * completion build the map, hand it to the base class and then flush the client. Continuation
 * differs: it sends its own event after the base call and lets the force flag do the flushing.
 */
#include "sdk/appmetrica/AppMetricaAnalyticsGame.h"

#include "sdk/appmetrica/AppMetricaAnalyticsService.h"
#include "sdk/core/Brisvane.h"

namespace brisvane {

VariantMap AppMetricaAnalyticsGame::CreateProperties(int level, const std::string& levelId, const VariantMap* data) {
  // An empty or all-whitespace id finds no other character and counts as blank: level 7 with id "
  // " is reported with level_id "7".
  const bool blank = levelId.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
  VariantMap properties;
  properties.Set(AppMetricaConstants::ParameterName::LevelNumber, level);
  properties.Set(AppMetricaConstants::ParameterName::LevelId, blank ? std::to_string(level) : levelId);
  // The caller's data is optional. It is merged after the computed pairs, since TryAdd refuses
  // keys that are already present.
  if (data) {
    for (const auto& [key, value] : *data) {
      if (!properties.TryAdd(key, value)) Brisvane::Logger().LogError("AppMetricaAnalyticsGame already contain key " + key);
    }
  }
  return properties;
}

void AppMetricaAnalyticsGame::NotifyLevelStart(int level, const std::string& levelId, const VariantMap* data) {
  const VariantMap properties = CreateProperties(level, levelId, data);
  AbstractAnalyticsGame::NotifyLevelStart(level, levelId, &properties);
  // Must follow the base call, or an event queued there would stay in the buffer.
  AppMetricaUtility::ForceSendEvents();
}

void AppMetricaAnalyticsGame::NotifyLevelCompleted(int level, const std::string& levelId, bool completed, const VariantMap* data) {
  const VariantMap properties = CreateProperties(level, levelId, data);
  AbstractAnalyticsGame::NotifyLevelCompleted(level, levelId, completed, &properties);
  AppMetricaUtility::ForceSendEvents();
}

void AppMetricaAnalyticsGame::NotifyLevelContinue(int level, const std::string& levelId, const VariantMap* data) {
  // The base receives the caller's raw data, not the merged map, and is called even when there is
  // no analytics object to send to.
  AbstractAnalyticsGame::NotifyLevelContinue(level, levelId, data);
  if (!analytics) return;
  const VariantMap properties = CreateProperties(level, levelId, data);
  // The last argument forces the send, so no separate flush is needed.
  analytics->SendEvent(AppMetricaConstants::EventName::LevelContinue, &properties, true);
}

}  // namespace brisvane
