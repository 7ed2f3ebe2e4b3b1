#pragma once
// AppsFlyer level milestones: "af_level_achieved" + level for every 5th completed level up to 20
// (or the override set), not the failed ones; no level-start event. And the plain
// "af_level_achieved" with "af_level" for every completed level.
#include <climits>

#include "sdk/analytics/AbstractAnalyticsGame.h"

namespace brisvane {

class AppsFlyerAnalyticsGame final : public AbstractAnalyticsGame {
 public:
  using AbstractAnalyticsGame::AbstractAnalyticsGame;
  void NotifyLevelStart(int, const std::string&, const VariantMap*) override {}

 protected:
  bool IsSendFailedLevelEventsEnabled() const override { return false; }
  std::string LevelStartEventName() const override { return ""; }
  std::string LevelCompleteEventName() const override { return "af_level_achieved"; }
  std::string LevelFailEventName() const override { return ""; }
  int NotifyEveryNEvent() const override { return 5; }
  int MaxNotifyLevel() const override { return 20; }
  std::string GetLevelCompleteEventName(int level, bool) const override { return LevelCompleteEventName() + std::to_string(level); }
};

class AppsFlyerAnalyticsGameNew final : public AbstractAnalyticsGame {
 public:
  static constexpr const char* ParameterName = "af_level";
  using AbstractAnalyticsGame::AbstractAnalyticsGame;
  void NotifyLevelStart(int, const std::string&, const VariantMap*) override {}
  void NotifyLevelContinue(int, const std::string&, const VariantMap*) override {}
  // The caller's data with "af_level" added. The caller's dictionary is read-only here, so the
  // pair goes into a copy and later reporters do not see it.
  void NotifyLevelCompleted(int level, const std::string& levelId, bool completed, const VariantMap* data) override {
    VariantMap properties = data ? *data : VariantMap{};
    properties.Set(ParameterName, level);
    AbstractAnalyticsGame::NotifyLevelCompleted(level, levelId, completed, &properties);
  }

 protected:
  bool IgnoreLastNotifiedLevelCompleteValue() const override { return true; }
  bool IsSendFailedLevelEventsEnabled() const override { return false; }
  std::string LevelStartEventName() const override { return ""; }
  std::string LevelCompleteEventName() const override { return "af_level_achieved"; }
  std::string LevelFailEventName() const override { return ""; }
  int NotifyEveryNEvent() const override { return 1; }
  int MaxNotifyLevel() const override { return INT_MAX; }
};

}  // namespace brisvane
