#pragma once
// The filler gate: every hit fills the first unfinished step; passing grants the power-up of the
// last completed step (nothing before the first is complete).
#include <vector>

#include "game/track/ITriggerable.h"
#include "game/track/PowerUpFillStep.h"
#include "game/track/PowerUpHitMultipleShootGate.h"

namespace quiver {

class PowerUpMultipleShootFiller : public PowerUpHitMultipleShootGate {
 public:
  std::vector<PowerUpFillStep> fillSteps;
  ITriggerable* triggerableOnComplete = nullptr;  // found on the gate's object at start

 protected:
  void Start() override;
  void BeforeHitEffects(const std::shared_ptr<BulletInMagazine>& bullet) override;
  void Grant() override;
  bool NeedsActivatorToPass() const override { return false; }
  void PlayPassSound() override;
};

}  // namespace quiver
