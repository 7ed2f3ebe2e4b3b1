#pragma once
// The pooled arrow visual shared by the merge pieces and the flying arrows: element effects,
// multiplier marks, the tier label, three bumps and the looping particles.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {
class Renderer;
class TrailRenderer;
class Animator;
}  // namespace engine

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
  std::vector<engine::Ref<engine::Renderer>> rends;  // take the idle / hold colour
  engine::MaterialPropertyBlock propBlock;
  engine::Ref<engine::TrailRenderer> trailRenderer;  // switched on by the in-run arrow
  std::vector<engine::Ref<engine::Renderer>> shadowRends;
  bool isMax = false;  // the visual of the top tier
  engine::Ref<engine::GameObject> maxObj;
  std::vector<engine::Ref<engine::GameObject>> onlyMergeObjs;
  engine::Ref<engine::Animator> onlyMergeAnimator;  // enabled only in the merge phase
  std::vector<engine::Ref<engine::GameObject>> closeOnStickObjs;
  std::vector<engine::Ref<engine::GameObject>> loopParticles;

  // Shadows on and the idle colour of the merge input (white when there is none).
  void ToIdle();
  // Shadows off and the hold colour (white at alpha 0.5 by default).
  void ToHold();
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

 protected:
  // Fire off; the merge-only parts follow the game state at creation.
  void Awake() override;

 private:
  void ApplyLook(bool hold);
  void SetEffect(const engine::Ref<engine::GameObject>& obj, bool on);
};

}  // namespace quiver
