#pragma once
// The in-run rewarded booster: once per level, when the run begins, it may offer one power-up for
// a rewarded advertisement (at most every spawnFrequency + 1 levels, from levelTreshold on), and
// the track raises a second kind of button near a boss that pushes the boss back.
//
// Every advertisement outcome ends the busy flag (reward, watch failure, show failure, the button
// gone), so CloseActiveButton never waits for ever; `ready` ends with the push-back button's life
// or its close.
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "game/ads/GenericRewardedButton.h"
#include "game/ads/IRunBoosterRewards.h"

namespace quiver {

class InGameRewardedPowerupManager : public engine::Behaviour {
 public:
  struct InRunnerBooster {
    int powerupType = 0;  // PowerUpSingle::PowerUpType's value
    engine::Ref<GenericRewardedButton> rewardedButton;
    int minLevel = 0;
  };

  inline static engine::Ref<InGameRewardedPowerupManager> Instance;  // set at creation

  int levelTreshold = 3;
  int spawnFrequency = 3;
  int levelCounter = 0;
  float spawnTime = 5.f;
  float boxLife = 20.f;
  float lifeCounter = 0.f;
  bool spawnReady = false;
  bool counting = false;
  bool used = false;
  std::vector<InRunnerBooster> boosterButtons;
  std::vector<InRunnerBooster> triggerableBoosterButtons;
  engine::Ref<engine::Image> fillImage;
  engine::Ref<GenericRewardedButton> boosterAdButton;
  int CurrentType = -1;
  int intField = 0;  // bows of the multi-gun reward; the fire-rate reward sets it to 200
  engine::Ref<engine::GameObject> buttonsParent;
  bool busy = false;
  bool ready = false;
  engine::Ref<IRunBoosterRewards> rewards;  // set by the scene recipe

  static constexpr const char* kCounterKey = "runner_boost_rewarded_counter";
  static constexpr const char* kPlacement = "In Runner Boost";
  static constexpr float kPushBackLife = 4.f;
  static constexpr int kBossPushBackType = 19;  // PowerUpSingle::PowerUpType::BossPushBack

  // The merge board published its damage: the run begins, the offer is decided.
  void OnRunnerStarted();
  // A candidate of boosterButtons, or none.
  const InRunnerBooster* ChooseBooster();
  bool CheckForConditions(int powerUpType);
  void SpawnBoosterAdButton();
  void CloseButton();
  void OnAdBoosterClicked();
  void OnVideoWatched();
  void OnVideoWatchFailed();
  void OnVideoShowFailed();
  void GiveReward();
  void TriggerShowButton(int powerUpType);
  void SpawnTriggerableBoosterAdButton();
  void CloseActiveButton();
  void LifeEnd();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Connect(GenericRewardedButton* button);
  void HideOffered();
  engine::Routine SpawnRoutine();
  engine::Routine CloseActiveRoutine();
  float life_ = 0.f;  // the running button's whole life (boxLife, or kPushBackLife)
};

}  // namespace quiver
