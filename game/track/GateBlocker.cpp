/*
 * Tracks a barrier's health and breaks its stages as the health falls. Start sets the authored
 * health, and unless initOnStart is set, Init later recomputes it whenever the merge board reports
 * damage. Hit takes health off, breaks at most one stage per surviving hit and, on the killing
 * hit, all the remaining ones. BreakStage frees the pieces and Explode pushes them. FixedUpdate
 * separately turns the outlines on once.
 */
#include "game/track/GateBlocker.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Quaternion.h"
#include "game/enemies/EnemyController.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelScript.h"
#include "game/merge/GridMerge.h"
#include "game/runner/BulletInMagazine.h"
#include "game/track/PowerUpHit.h"

namespace quiver {

void GateBlocker::Start() {
  health = startHealth;
  RefreshFill();
  if (initOnStart) {
    Init();
    return;
  }
  // Without a board nothing is hooked up and the authored startHealth set above stays in force.
  if (GridMerge* board = GridMerge::I()) {
    engine::Ref<GateBlocker> self(this);
    board->onDamageRegistered.Add(this, [self] {
      if (self) self->Init();
    });
  }
}

void GateBlocker::Init() {
  if (initOnStart) {
    health = startHealth;
  } else {
    const float constant = EnemyController::I() ? EnemyController::I()->blockerCountConstant : 20.f;
    const float average = GridMerge::I() ? GridMerge::I()->averageDamage : 1.f;
    const float product = constant * average;
    // With constant 20 and average 1.26 the product 25.2 becomes 25 health. The upper clamp keeps
    // the cast within int32_t, and a product that is not finite gives 0.
    startHealth = health = std::isfinite(product) ? static_cast<int32_t>(std::clamp(std::nearbyint(product), 0.f, 1e9f)) : 0;
  }
  RefreshFill();
}

void GateBlocker::RefreshFill() {
  engine::Image* image = fillImage.get();
  if (!image) return;
  // The test avoids dividing by a zero startHealth.
  image->SetFillAmount(startHealth > 0 ? static_cast<float>(health) / static_cast<float>(startHealth) : 0.f);
}

// The blast goes to the pieces of all stages, but those still kinematic ignore the force, so only
// released ones fly.
void GateBlocker::Explode(float factor) {
  const engine::Vector3 center = explosionCenter ? explosionCenter->position() : transform()->position();
  for (GateBlockerPartSingle& stage : gateBlockerParts)
    for (const auto& part : stage.parts)
      if (part && part->rb) part->rb->AddExplosionForce(explosionForce * factor, center, explosionRange, explosionUpModifier,
                                                        explosionForceMode);
}

// Release has to come before Explode, because it makes the piece's body non-kinematic and able to
// take the force. Particle and blast happen once per piece, so three pieces mean three pushes,
// which also reach pieces freed earlier.
void GateBlocker::BreakStage(GateBlockerPartSingle& stage) {
  for (const auto& part : stage.parts) {
    if (!part) continue;
    ObjectPooler::SpawnFromPool(breakpointParticle, transform()->position(), transform()->rotation());
    part->Release(vanishDelay);
    Explode(stage.explosionFactor);
  }
  for (const auto& object : stage.objToOpen)
    if (object) object->SetActive(true);
  for (const auto& object : stage.objToClose)
    if (object) object->SetActive(false);
}

bool GateBlocker::Hit(std::shared_ptr<BulletInMagazine> bullet, engine::Vector3 pos, engine::Vector3 normal) {
  if (isDead_) return false;
  ObjectPooler::SpawnFromPool(getHitParticle, pos, engine::Quaternion::LookRotation(normal, engine::Vector3::up()));
  // The impact particle has already been shown by now, but until the guarded gate can be affected
  // the arrow costs no health.
  if (powerUp && !powerUp->canBeAffected) return false;
  // A missing bullet, or ignoreArrowLevel, takes exactly 1.
  health -= ignoreArrowLevel || !bullet ? 1 : bullet->GetIntDamage();
  RefreshFill();
  const int stages = static_cast<int>(gateBlockerParts.size());
  if (currentIndex < stages) {
    GateBlockerPartSingle& stage = gateBlockerParts[static_cast<size_t>(currentIndex)];
    // The threshold is a share of startHealth: 0.5 of 20 breaks the stage at 10 or below. Only the
    // current stage is tested, so a hit that passes two thresholds breaks one now and leaves the
    // other for the next hit.
    if (std::clamp(stage.healthThreshold, 0.f, 1.f) * static_cast<float>(startHealth) >= static_cast<float>(health)) {
      BreakStage(stage);
      ++currentIndex;
    }
  }
  if (health > 0) return false;
  // An overkill such as 3 - 5 = -2 is stored as 0.
  health = 0;
  RefreshFill();
  isDead_ = true;
  // Picks up at the first unbroken stage, so none is broken twice.
  for (; currentIndex < stages; ++currentIndex) BreakStage(gateBlockerParts[static_cast<size_t>(currentIndex)]);
  ObjectPooler::SpawnFromPool(unlockParticle, transform()->position(), transform()->rotation());
  return true;
}

void GateBlocker::FixedUpdate() {
  // The outline is a one-time switch; after it this method does no more work.
  if (isOutlineActive) return;
  LevelManager* levels = LevelManager::I();
  LevelScript* level = levels ? levels->CurrentLevel.get() : nullptr;
  if (!level) return;
  // A distance of 8 is used when there is no enemy controller.
  const float limit = EnemyController::I() ? EnemyController::I()->outlineActivateDistance : 8.f;
  if (level->ZDistanceToPlayer(transform()->position(), false) > limit) return;
  for (GateBlockerPartSingle& stage : gateBlockerParts)
    for (const auto& part : stage.parts)
      if (part) part->SetOutlineActive();
  isOutlineActive = true;
}

}  // namespace quiver

namespace quiver {
void GateBlocker::SetPowerUpHit(PowerUpHit* gate) { powerUp = engine::Ref<PowerUpHit>(gate); }
}  // namespace quiver
