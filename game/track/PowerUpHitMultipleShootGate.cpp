/*
 * Handles arrows and the player reaching the gate, and in both cases asks first whether the
 * blocker still stands. Hit runs the shared hit effects between two hooks; GetCollected closes
 * this gate and its listed neighbours, then calls Grant. Derived gates override the hooks, the
 * grant and the pass sound, and rely on this order.
 */
#include "game/track/PowerUpHitMultipleShootGate.h"

#include "core/base/UtilityRoutines.h"
#include "engine/math/Quaternion.h"
#include "game/track/PowerUpHitFireRateGate.h"
#include "game/track/PowerUpLineUp.h"
#include "game/track/TrackServices.h"

namespace quiver {

void PowerUpHitMultipleShootGate::Start() {
  engine::Transform* parent = transform()->parent();
  // Searching from the parent also finds a blocker placed beside the gate; when none is found, one
  // already assigned stays in use.
  engine::GameObject* root = parent ? parent->gameObject() : gameObject();
  if (GateBlocker* found = root->GetComponentInChildren<GateBlocker>(false)) blocker = engine::Ref<GateBlocker>(found);
  if (GateBlocker* b = blocker.get()) b->SetPowerUpHit(this);
}

bool PowerUpHitMultipleShootGate::Hit(std::shared_ptr<BulletInMagazine> hitBullet, engine::Vector3 pos,
                                      engine::Vector3 normal) {
  if (IsBlockerActive())
    blocker->Hit(hitBullet, pos, normal);
  else
    ObjectPooler::SpawnFromPool(ObjectPooler::ObjectType::GateHit, pos, engine::Quaternion::identity());
  if (!canBeAffected) return false;
  BeforeHitEffects(hitBullet);
  // The cooldown holds back only the bump and the particles; the hooks before and after run for
  // every hit that gets this far.
  if (canHitEffect) {
    canHitEffect = false;
    if (AsymmetricalBump* bump = hitBump.get()) bump->Activate();
    if (engine::GameObject* holder = hitParticleHolder.get()) {
      holder->SetActive(false);
      holder->SetActive(true);
    }
    engine::Ref<PowerUpHitMultipleShootGate> self(this);
    // The delayed call may come after the gate is gone, so it goes through a Ref and checks it
    // first.
    auto reopen = [self] {
      if (self) self->canHitEffect = true;
    };
    if (UtilityRoutines* host = UtilityRoutines::I()) host->DelayedCall(hitEffectCooldown, CustomDelegate(this, reopen));
    else reopen();
  }
  AfterHitEffects(hitBullet);
  return false;
}

void PowerUpHitMultipleShootGate::GetCollected() {
  if (IsBlockerActive()) {
    // This path leaves canCollect set, so the gate can still be passed once the blocker is dead.
    if (!bouncedBackFromBlocker) TrackServices::Lose(false);
    OnBounceBackFromBlocker();
    return;
  }
  if (!canCollect || (NeedsActivatorToPass() && !canBeAffected)) return;
  // Cleared before anything is granted, so a repeated call stops at the check above.
  canCollect = false;
  PlayPassSound();
  for (const auto& gate : gatesToClose)
    if (gate) gate->DisableCollect();
  for (const auto& gate : gatesToClose2)
    if (gate) gate->DisableCollect();
  Grant();
  for (const auto& object : closedObjs)
    if (object) object->SetActive(false);
  onCollectModules.Activate(false);
}

void PowerUpHitMultipleShootGate::Grant() {
  if (PowerUpSingle* single = powerUp.get()) single->GetCollected();
}

void PowerUpHitMultipleShootGate::ShowBowEffect() {
  PowerUpLineUp* lineUp = PowerUpLineUp::Current;
  if (!lineUp) return;
  // lastGunParticle is the line-up's handle to the current effect, so the old one must go back to
  // the pool before the handle is overwritten.
  if (ObjectPooler* pool = ObjectPooler::Instance.get())
    if (engine::GameObject* old = lineUp->lastGunParticle.get()) pool->ReturnToPool(old);
  if (engine::Transform* holder = lineUp->particleHolder.get())
    lineUp->lastGunParticle = engine::Ref<engine::GameObject>(ObjectPooler::SpawnFromPool(
        isPositiveSound ? ObjectPooler::ObjectType::FireRateCollectGun : ObjectPooler::ObjectType::FireRateCollectGunNegative,
        holder->position(), holder->rotation(), holder));
}

}  // namespace quiver
