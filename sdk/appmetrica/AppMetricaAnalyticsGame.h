#pragma once
// Every level start, completion, failure and continuation for AppMetrica (or the levels of the
// AppMetrica override set), with "level_number" and "level_id"; the buffer is sent after each.
#include <limits>

#include "sdk/analytics/AbstractAnalyticsGame.h"
#include "sdk/appmetrica/AppMetricaConstants.h"

namespace brisvane {

class AppMetricaAnalyticsGame final : public AbstractAnalyticsGame {
 public:
  AppMetricaAnalyticsGame(std::shared_ptr<IAnalyticsGameService> gameService, std::shared_ptr<IAnalytics> analytics)
      : AbstractAnalyticsGame(std::move(gameService), std::move(analytics), AnalyticsOverridableModule::AppMetrica) {}

  void NotifyLevelStart(int level, const std::string& levelId, const VariantMap* data) override;
  void NotifyLevelCompleted(int level, const std::string& levelId, bool completed, const VariantMap* data) override;
  void NotifyLevelContinue(int level, const std::string& levelId, const VariantMap* data) override;

  // "level_number", "level_id" (the level's number when blank), then the caller's pairs; a key
  // already present keeps the computed value (error line).
  static VariantMap CreateProperties(int level, const std::string& levelId, const VariantMap* data);

 protected:
  bool IgnoreLastNotifiedLevelCompleteValue() const override { return true; }
  bool IsSendFailedLevelEventsEnabled() const override { return true; }
  std::string LevelStartEventName() const override { return AppMetricaConstants::EventName::LevelStart; }
  std::string LevelCompleteEventName() const override { return AppMetricaConstants::EventName::LevelFinish; }
  std::string LevelFailEventName() const override { return AppMetricaConstants::EventName::LevelFail; }
  int NotifyEveryNEvent() const override { return 1; }
  int MaxNotifyLevel() const override { return std::numeric_limits<int>::max(); }
};

}  // namespace brisvane
