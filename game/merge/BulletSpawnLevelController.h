#pragma once
// The spawn steps of the paid buy: the tier and price of a bought arrow, which rise one step
// after a number of arrows have been placed, with a fill bar of the progress to the next step.
// The step and its count are stored and outlive levels.
#include <cstdint>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quiver {

class BulletSpawnLevelController : public engine::Behaviour {
 public:
  struct BulletSpawnProfile {
    int32_t spawnLevel = 0;        // tier of a bought arrow
    int32_t spawnPrice = 100;      // coins per bought arrow
    int32_t neededForStepUp = 32;  // arrows to place in this step before the next one begins
  };

  static constexpr const char* kStepKey = "current_bullet_spawn_state";
  static constexpr const char* kCountKey = "current_bullet_spawn_count";

  inline static engine::Ref<BulletSpawnLevelController> Instance;

  std::vector<BulletSpawnProfile> bulletSpawnSteps;  // set on the scene object
  int32_t currentSpawnStep = 0;                      // index into bulletSpawnSteps
  int32_t currentSpawnedCount = 0;                   // arrows placed in the current step
  engine::Ref<engine::Text> stepRatioText;
  engine::Ref<engine::Image> imageFill;  // its parent object is the whole step bar
  std::vector<engine::Ref<engine::GameObject>> tierIcons;  // indexed by tier
  engine::Ref<engine::GameObject> tierUpAnimation;

  // The current step; a default profile when there are no steps.
  BulletSpawnProfile GetCurrentSpawnProfile() const;
  // One arrow was placed. Counted only before the last step.
  void BulletSpawned();
  void StepUp();
  void UpdateFillBar();
  // Hides the step bar (the play sequence begins).
  void OnGameStart();

 protected:
  // Reads the stored step and count and sets up the bar; the registered steps must be set on
  // the object by then (templates add every component before Awake).
  void Awake() override;

 private:
  int32_t LastStep() const { return static_cast<int32_t>(bulletSpawnSteps.size()) - 1; }
  void ShowBar(bool on);
  void ShowOnlyIcon(int32_t tier);
};

}  // namespace quiver
