#pragma once
// Level milestones for Firebase: "af_level_achieved" + the level at every 5th completed level up
// to 20 (or the Firebase override set); level starts and failures send nothing.
#include "sdk/analytics/AbstractAnalyticsGame.h"
#include "sdk/firebase/FirebaseConstants.h"

namespace brisvane {

class FirebaseAnalyticsGame final : public AbstractAnalyticsGame {
 public:
  FirebaseAnalyticsGame(std::shared_ptr<IAnalyticsGameService> gameService, std::shared_ptr<IAnalytics> analytics)
      : AbstractAnalyticsGame(std::move(gameService), std::move(analytics), AnalyticsOverridableModule::Firebase) {}

  void NotifyLevelStart(int, const std::string&, const VariantMap*) override {}

 protected:
  bool IsSendFailedLevelEventsEnabled() const override { return false; }
  std::string LevelStartEventName() const override { return ""; }
  std::string LevelCompleteEventName() const override { return FirebaseConstants::EventNames::LevelAchieved; }
  std::string LevelFailEventName() const override { return ""; }
  int NotifyEveryNEvent() const override { return 5; }
  int MaxNotifyLevel() const override { return FirebaseConstants::MaxNotifyLevel; }
  std::string GetLevelCompleteEventName(int level, bool) const override { return LevelCompleteEventName() + std::to_string(level); }
};

}  // namespace brisvane
