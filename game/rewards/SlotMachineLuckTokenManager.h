#pragma once
// During the first buff roll of a level: two buttons that re-roll the column buffs with luck for
// a rewarded advertisement ("Luck Token"), never on the very first use of a new buff.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "game/ads/GenericRewardedButton.h"

namespace quiver {

class SlotMachineLuckTokenManager : public engine::Behaviour {
 public:
  inline static engine::Ref<SlotMachineLuckTokenManager> Instance;  // set at creation

  int levelTreshold = 3;
  int spawnFrequency = 3;
  int levelCounter = 0;
  float boxLife = 20.f;
  float lifeCounter = 0.f;
  bool spawnReady = false;
  bool counting = false;
  bool used = false;
  engine::Ref<engine::Image> fillImage1;
  engine::Ref<engine::Image> fillImage2;
  engine::Ref<GenericRewardedButton> boosterAdButtonTop;
  engine::Ref<GenericRewardedButton> boosterAdButtonBelow;
  engine::Ref<engine::GameObject> luckActivatedFeedback;
  bool testMode = false;  // skips the level, buff and availability gates

  static constexpr const char* kCounterKey = "slot_luck_rewarded_counter";
  static constexpr const char* kPlacement = "Luck Token";

  void FirstSlotStarted();
  void FirstSlotEnded();
  void ShowButton();
  void CloseButton();
  void GiveReward();
  void OnAdBoosterClicked();
  void OnVideoWatched();
  void OnVideoWatchFailed();
  void OnVideoShowFailed();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Connect(GenericRewardedButton* button);
};

}  // namespace quiver
