#pragma once
// The pooled arrow visual shared by the merge pieces and the flying arrows: element effects,
// multiplier marks, the tier label, three bumps and the looping particles.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace quiver {

class AsymmetricalBump;

class BulletMergeVisual : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> fireObj;
  engine::Ref<engine::GameObject> frostObj;
  engine::Ref<engine::GameObject> lightningObj;
  engine::Ref<engine::GameObject> doubleFeedback;
  engine::Ref<engine::GameObject> tripleFeedback;
  engine::Ref<engine::GameObject> levelTextObj;
  engine::Ref<AsymmetricalBump> spawnBump;
  engine::Ref<AsymmetricalBump> mergeBump;
  engine::Ref<AsymmetricalBump> relocateBump;
  bool isMax = false;  // the visual of the top tier
  engine::Ref<engine::GameObject> maxObj;
  std::vector<engine::Ref<engine::GameObject>> onlyMergeObjs;
  std::vector<engine::Ref<engine::GameObject>> closeOnStickObjs;
  std::vector<engine::Ref<engine::GameObject>> loopParticles;

  // Stop all bumps, start the spawn bump, show every loop particle.
  void Init();
  // Stop all bumps, start the merge bump.
  void Merge();
  // Stop all bumps, start the relocate bump.
  void Relocate();
  void StopAllBumps();
  // Each shows or hides its object when it exists; switching one on also hides the loop particles.
  void SetFire(bool on);
  void SetFrost(bool on);
  void SetLightning(bool on);
  void SetDoubled(bool on);
  void SetTrippled(bool on);
  void SetLevelTextObj(bool on);
  // Hides every object of closeOnStickObjs.
  void Stick();
  void ResetLoopParticles();  // shows every loop particle
  void CloseLoopParticles();  // hides every loop particle

 private:
  void SetEffect(const engine::Ref<engine::GameObject>& obj, bool on);
};

}  // namespace quiver
