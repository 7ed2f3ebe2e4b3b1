#pragma once
// The in-run rewarded booster. Only the close of its buttons is here so far; the offer, the
// advertisement and the reward come with the boosters.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace quiver {

class InGameRewardedPowerupManager : public engine::Behaviour {
 public:
  inline static engine::Ref<InGameRewardedPowerupManager> Instance;  // set at creation

  engine::Ref<engine::GameObject> buttonContainer;  // the in-run booster buttons

  // Shows the booster button of a power-up type (PowerUpSingle::PowerUpType's value).
  void TriggerShowButton(int powerUpType) {
    lastShownType = powerUpType;
    if (buttonContainer) buttonContainer->SetActive(true);
  }
  int lastShownType = -1;

  // Hides the booster buttons.
  void CloseActiveButton() {
    if (buttonContainer) buttonContainer->SetActive(false);
  }

 protected:
  void Awake() override { Instance = engine::Ref<InGameRewardedPowerupManager>(this); }
};

}  // namespace quiver
