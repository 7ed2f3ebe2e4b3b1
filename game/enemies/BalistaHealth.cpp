/*
 * Takes damage through Hit and ends in Destruct once the count reaches 0. Awake fills the health
 * from startHealth, and every accepted hit lowers it, restarts the hit particles, redraws the bar
 * and may bump the model. Destruct sets isDead, which makes later hits return false, then frees
 * the pieces and the death particles before it switches its own object off.
 */
#include "game/enemies/BalistaHealth.h"

#include <algorithm>

#include "core/base/UtilityRoutines.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "game/enemies/EnemyDelayedCall.h"
#include "game/runner/BulletInMagazine.h"

using namespace engine;

namespace quiver {

void BalistaHealth::Awake() {
  currentHealth = startHealth;
  FillBar();
}

void BalistaHealth::FillBar() {
  // A start of 0 or less would divide by zero: the bar shows empty.
  if (healthBarFill)
    healthBarFill->SetFillAmount(startHealth > 0 ? static_cast<float>(currentHealth) / static_cast<float>(startHealth) : 0.f);
}

bool BalistaHealth::Hit(std::shared_ptr<BulletInMagazine> hitBullet, Vector3 pos, Vector3 normal) {
  (void)pos, (void)normal;
  if (isDead) return false;
  // With damageByCount even a missing bullet costs 1; without it a missing bullet costs 0 but
  // still shows the hit effects.
  const int32_t damage = damageByCount ? 1 : (hitBullet ? hitBullet->GetIntDamage() : 0);
  // Clamped so the bar never goes below empty: 3 left minus 5 damage gives 0.
  currentHealth = std::max(0, currentHealth - damage);
  if (balistaHitParticleHolder) {
    // Off first, so a holder still active from the last hit is activated afresh.
    balistaHitParticleHolder->SetActive(false);
    balistaHitParticleHolder->SetActive(true);
  }
  FillBar();
  if (canHitBump) {
    canHitBump = false;
    const Ref<BalistaHealth> self(this);
    EnemyDelayedCall(this, hitBumpCooldown, [self] {
      if (self) self->canHitBump = true;
    });
    if (onHitBump) onHitBump->Activate();
  }
  if (currentHealth <= 0) Destruct();
  return true;
}

void BalistaHealth::Destruct() {
  isDead = true;
  if (fireBehaviour) fireBehaviour->Dead();
  for (const auto& piece : onExplodePieces) {
    if (!piece) continue;
    piece->SetEnabled(true);
    GameObject* go = piece->gameObject();
    // A piece that has a body already keeps it; a second body on one object is not made.
    Rigidbody* rb = go->GetComponent<Rigidbody>();
    if (!rb) rb = go->AddComponent<Rigidbody>();
    rb->SetIsKinematic(false);
    rb->SetVelocity(Vector3::up() * 4.f + Vector3::right() * (Random::Range(-1.f, 1.f) * 3.f));
    rb->SetAngularVelocity(Vector3::right() * (Random::Range(-1.f, 1.f) * 30.f));
    // Detached because a piece still under this object would go inactive with it below.
    go->transform()->SetParent(nullptr, true);
    Object::Destroy(go, vanishDelayAfterExlode);
  }
  if (balistaDeathParticleHolder) {
    balistaDeathParticleHolder->transform()->SetParent(nullptr, true);
    balistaDeathParticleHolder->SetActive(false);
    balistaDeathParticleHolder->SetActive(true);
  }
  gameObject()->SetActive(false);
}

}  // namespace quiver
