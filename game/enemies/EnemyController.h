#pragma once
// The scene's shared enemy tuning. The values are defaults; a scene may set others. Enemies read
// them through Settings(), which stands in the defaults (with one warning) when a scene has no
// controller, so a badly built scene still plays.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/base/Singleton.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/physics/ForceMode.h"
#include "engine/render/Material.h"
#include "game/common/EnemyTuning.h"
#include "game/enemies/EnemyTypeContainer.h"

namespace quiver {

// The tuning values themselves, kept apart so that defaults exist without a scene object.
struct EnemyControllerSettings {
  int32_t enemyMaterialIndex = 0;  // material slot that takes colour, flash and freeze
  std::string enemyMaterialPropName = "_Color";
  std::string enemyFlashMaterialPropName = "_EmissionColor";
  std::string enemyFrozeMaterialPropName = "_EmissionColor";
  engine::Color enemyDeadColor = engine::Color::gray();

  std::string walkStateName = "Walk";
  std::string idleStateName = "Idle";  // also the lightning stun pose
  std::string getHitStateName = "GetHit";
  std::string playerDeadStateName = "Idle";

  float getHitStopDuration = 1.f;    // seconds a classic enemy stands after a hit
  float walkToPlayerDistance = 3.f;  // z-distance at which enemies turn to the player
  float followPlayerZOffset = 3.f;   // how far ahead of the player they aim

  float gloveForceAmount = 20.f;
  engine::ForceMode gloveForceMode = engine::ForceMode::VelocityChange;
  float blockerCountConstant = 20.f;

  engine::Vector2 speedRange = engine::Vector2(1.f, 1.f);  // walking speed at the start and end of the ramp
  float maxDur = 0.f;                                       // ramp seconds
  int32_t deadEnemyLayer = 0;                               // physics layer of dead bodies

  engine::Vector2 newBossArrowsForceRange = engine::Vector2(2.f, 5.f);
  float newBossArrowsVelocity = 20.f;
  float newBossArrowsUpwards = 0.5f;
  float newBossYVelDecreaseRate = 15.f;
  float newBossVelocitySetDuration = 1.f;

  int32_t onStickyLayers = 0;  // layer mask a sticky limb pins itself to
  float onStickyArrowsForce = 10.f;
  float onStickyArrowsVelocity = 10.f;
  float onStickyArrowsUpwards = 1.f;
  float stickyYVelDecreaseRate = 5.f;     // per second
  float stickyVelocitySetDuration = 2.f;  // seconds

  float onDeathForce = 7.f;
  float onDeathUpwards = 1.8f;

  int32_t enemyStickCount = 3;      // wall pins per sticky enemy
  std::string enemyStickTemplate;   // engine template carrying an EnemySticky
  float enemyBulletLifetime = 3.f;  // seconds an arrow stays stuck in an enemy
  std::shared_ptr<engine::Material> notHoldingMat;

  float outlineActivateDistance = 8.f;  // largest signed z distance (object z minus player z) for outlines
  float animatorActivateOffset = 5.f;   // animation switches on this much farther out

  float enemyHitParticle_S = 1.f, enemyHitParticle_V = 1.f;
  float enemyDieParticle_S = 1.f, enemyDieParticle_V = 1.f;
  float enemyText_S = 1.f, enemyText_V = 1.f;

  std::string collectibleTemplate;  // engine template of a group's pickup bundle
  std::vector<EnemyTypeContainer> enemyTypeContainers;
  float minScaleMlp = 0.6f;  // an enemy at no count shrinks to this share of its start scale
};

class EnemyController : public EnemyTuning, public EnemyControllerSettings {
 public:
  // The scene's enemy tuning, or none (a bare EnemyTuning is not one).
  static EnemyController* I() { return dynamic_cast<EnemyController*>(EnemyTuning::I()); }

  // The scene's controller's values, or the defaults (logged once) when there is none.
  static const EnemyControllerSettings& Settings();

  // The entry of that kind, or none. Filled when the controller starts.
  const EnemyTypeContainer* GetEnemyTypeContainer(EnemyType wantedType) const;

 protected:
  // Registers at once, so that others find it before their own creation completes.
  void Awake() override;
  // A later entry of the same kind replaces an earlier one.
  void Start() override;

 private:
  std::unordered_map<EnemyType, EnemyTypeContainer> typeToContainer_;
};

}  // namespace quiver
