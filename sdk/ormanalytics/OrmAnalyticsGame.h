#pragma once
// Level and screen events of OrmAnalytics: every level (or the override set's), failed levels as
// "game_fail_level", no last-level guard; each with "level_number" and "level_id" first.
#include <climits>

#include "sdk/analytics/AbstractAnalyticsGame.h"

namespace brisvane {

class OrmAnalyticsGame final : public AbstractAnalyticsGame {
 public:
  using AbstractAnalyticsGame::AbstractAnalyticsGame;

  void NotifyLevelStart(int level, const std::string& levelId, const VariantMap* data) override;
  // "game_continue_level" directly, without the report rule.
  void NotifyLevelContinue(int level, const std::string& levelId, const VariantMap* data) override;
  void NotifyLevelCompleted(int level, const std::string& levelId, bool completed, const VariantMap* data) override;
  // "screen_show": screen, the data (existing keys kept), then level_number (overwriting).
  void SendScreenShow(const std::string& screenName, std::optional<int> levelNumber, const VariantMap* data) override;
  // "screen_action": screen, action, the data, then level_number.
  void SendScreenAction(const std::string& screenName, const std::string& screenActionName, std::optional<int> levelNumber,
                        const VariantMap* data) override;

  // level_number, level_id (the level's decimal text when blank), then the data's pairs; a data
  // key already present is skipped with an error line.
  static VariantMap CreateLevelProperties(int level, const std::string& levelId, const VariantMap* data);

 protected:
  bool IgnoreLastNotifiedLevelCompleteValue() const override { return true; }
  bool IsSendFailedLevelEventsEnabled() const override { return true; }
  std::string LevelStartEventName() const override { return "game_start_level"; }
  std::string LevelCompleteEventName() const override { return "game_complete_level"; }
  std::string LevelFailEventName() const override { return "game_fail_level"; }
  int NotifyEveryNEvent() const override { return 1; }
  int MaxNotifyLevel() const override { return INT_MAX; }

 private:
  void SendScreen(const char* method, const char* eventName, VariantMap properties, std::optional<int> levelNumber,
                  const std::string& screenName, const VariantMap* data);
};

}  // namespace brisvane
