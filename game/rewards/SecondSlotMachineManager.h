#pragma once
// During the first buff roll of a level: a button that grants a second column buff for a
// rewarded advertisement ("Second Buff"). It comes and goes with the first roll.
//
// Developer builds: the key U grants the second buff, only while the first roll runs (the one
// reader of the key in the merge phase; the run's U is the state machine's).
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/ads/GenericRewardedButton.h"

namespace quiver {

class SecondSlotMachineManager : public engine::Behaviour {
 public:
  inline static engine::Ref<SecondSlotMachineManager> Instance;  // set at creation

  int levelTreshold = 3;
  int spawnFrequency = 3;
  int levelCounter = 0;
  bool spawnReady = false;
  bool used = false;
  bool isUsing = false;  // the offer is switched on
  engine::Ref<GenericRewardedButton> boosterAdButton;

  static constexpr const char* kCounterKey = "second_buff_rewarded_counter";
  static constexpr const char* kPlacement = "Second Buff";

  void FirstSlotStarted();
  void FirstSlotEnded();
  void ShowButton();
  void CloseButton();
  void GiveReward();
  void OnAdBoosterClicked() {}
  void OnVideoWatched();
  void OnVideoWatchFailed();
  void OnVideoShowFailed() {}

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  bool rollRunning_ = false;
};

}  // namespace quiver
