#pragma once
// The stepped bow-upgrade gate: every share of hits completes a step and shows the next bow.
// Passing shows the bow effect; the upgrade itself is attached by the template.
#include <cstdint>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "game/track/PowerUpHitMultipleShootGate.h"

namespace quiver {

class PowerUpProgressiveBowUpgrade : public PowerUpHitMultipleShootGate {
 public:
  int32_t currentHealth = 20;
  int32_t startHealth = 20;
  engine::Ref<engine::Image> fillImg;
  std::vector<engine::Ref<engine::Image>> fillImages;
  std::vector<engine::Ref<engine::GameObject>> completedStarSprites;
  int32_t levelCount = 4;
  int32_t nextStep = 1;
  std::vector<engine::Ref<engine::GameObject>> bowImages;  // levelCount + 1: the bow of each step
  bool upByCount = true;

  void Init() {}
  void UpdateFill();
  void UpdateFill(float amount);
  void CheckSituation();
  void StepUp();

 protected:
  void Start() override;
  void AfterHitEffects(const std::shared_ptr<BulletInMagazine>& bullet) override;
  // The bow effect; the upgrade is whatever power-up the template attached (none by default).
  void Grant() override {
    ShowBowEffect();
    if (PowerUpSingle* single = powerUp.get()) single->GetCollected();
  }
};

}  // namespace quiver
