#pragma once
// The levelled gate: arrows empty a bar that regenerates; every emptied bar raises the gate one
// level with a longer, faster-regenerating bar. Passing grants the power-up of the level reached.
#include <cstdint>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/track/PowerUpHitMultipleShootGate.h"

namespace quiver {

class PowerUpHitFrequencyGate : public PowerUpHitMultipleShootGate {
 public:
  int32_t currentHealth = 20;
  int32_t startHealth = 20;
  engine::Ref<engine::Image> fillImg;
  std::vector<engine::Ref<engine::Image>> fillImages;
  std::vector<engine::Ref<engine::GameObject>> completedStarSprites;
  int32_t levelCount = 4;
  int32_t nextStep = 1;
  // One per level (levelCount + 1); each object carries the PowerUpSingle granted at that level.
  std::vector<engine::Ref<engine::GameObject>> levelImages;
  bool upByCount = true;
  engine::Ref<engine::Text> currentLevelText;
  engine::Ref<engine::Text> nextLevelText;
  float restorationFrequency = 3.f;  // health per second
  float restorationSpeedUpPerStep = 0.1f;
  int32_t healthUpPerStep = 2;
  float restorationCounter = 0.f;
  bool restorating = true;
  bool completedLevels = false;
  engine::Ref<engine::GameObject> particleParentOnLevelUp;

  void Init() {}
  void UpdateFill();
  void UpdateFill(float amount);
  void CheckSituation();
  void StepUp();
  void CompleteBar() { StepUp(); }

 protected:
  void Start() override;
  void Update() override;  // regeneration
  void AfterHitEffects(const std::shared_ptr<BulletInMagazine>& bullet) override;
  void Grant() override;
};

}  // namespace quiver
