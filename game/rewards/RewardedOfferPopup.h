#pragma once
// One offer popup: shows the offer, runs its rewarded button and hands the reward to its specifics.
// Offline or unloaded clicks only show the button's message and the popup stays open.
#include <functional>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ads/GenericRewardedButton.h"
#include "game/rewards/RewardedOfferPopupSpecifics.h"

namespace quiver {

class RewardedOfferPopup : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> panelObject;
  engine::Ref<GenericRewardedButton> rewardedButton;
  std::function<void()> onRewardTaken;  // a hook for whoever owns the popup
  engine::Ref<engine::Button> closeButton;
  engine::Ref<RewardedOfferPopupSpecifics> rewardedOfferPopupSpecifics;
  engine::Ref<engine::CanvasGroup> backgroundCanvasGroup;
  engine::RoutineHandle rewardTakenRoutine;

  static constexpr const char* kWatchFailedText = "Watch Failed";
  static constexpr float kFadeDuration = 1.f;

  void ShowPopup();
  void HidePopup();
  bool CheckConditions();
  void OnRewardTaken();
  void OnWatchFailed();

 protected:
  void Awake() override;

 private:
  engine::Routine ShowRoutine();
  engine::Routine RewardRoutine();
  engine::RoutineHandle showRoutine_;
};

}  // namespace quiver
