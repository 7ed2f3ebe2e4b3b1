/*
 * Turns arrow hits into a countdown that ends in a single opening. Guard deaths set canHit, Hit
 * lowers health while canHit holds, and Activate raises onOpen for both the last hit and an
 * outside trigger. The labels are rewritten from health after each counted hit.
 */
#include "game/runner/LevelEndTreasure.h"

#include <algorithm>

#include "core/base/UtilityRoutines.h"
#include "core/pools/ObjectPooler.h"
#include "engine/math/Quaternion.h"
#include "game/common/IEnemyGroup.h"
#include "game/runner/BulletInMagazine.h"

using namespace engine;

namespace quiver {

void LevelEndTreasure::Start() {
  if (deathParticleHolder) deathParticleHolder->SetActive(false);
  if (hitObjHolder) hitObjHolder->SetActive(false);
  if (!col) col = Ref<Collider>(GetComponent<Collider>());
  // True at once when there are no guards or all are dead already, since no death event may follow
  // in that case; null entries are skipped.
  canHit = std::none_of(groups.begin(), groups.end(), [](IEnemyGroup* g) { return g && !g->AreAllEnemiesDead(); });
  Ref<LevelEndTreasure> self(this);
  for (IEnemyGroup* g : groups)
    if (g)
      g->AllDeadEvent().Add(this, [self](IEnemyGroup* dead) {
        if (self) self->OnAllDead(dead);
      });
  aliveGroups = groups;
  SetCountText();
}

void LevelEndTreasure::OnAllDead(IEnemyGroup* dead) {
  // Removes all entries equal to the group, and the next line drops nulls, so neither can keep the
  // chest locked.
  std::erase(aliveGroups, dead);
  std::erase(aliveGroups, nullptr);
  if (aliveGroups.empty()) canHit = true;
}

void LevelEndTreasure::SetCountText() {
  for (const Ref<WorldText>& t : healthTexts) {
    if (!t) continue;
    t->SetText(std::to_string(health));
    t->gameObject()->SetActive(health > 0);  // the labels hide once the chest is shot open
  }
}

bool LevelEndTreasure::Hit(std::shared_ptr<BulletInMagazine> hitBullet, Vector3 pos, Vector3 normal) {
  // The result tells whether this hit opened the chest: rejected hits and hits that leave health
  // above zero both return false.
  if (!canHit || IsDead || !openableWithHit || !hitBullet) return false;
  health -= hitBullet->GetIntDamage();
  if (health <= 0) {
    // Overkill is cut to zero: health 3 with damage 5 gives -2, then 0, and SetCountText hides the
    // labels.
    health = 0;
    SetCountText();
    IsDead = true;
    if (deathParticleHolder) deathParticleHolder->SetActive(true);
    Activate();
    return true;
  }
  if (animator) animator->Play(kGetHitState);
  if (canHitParticle) {
    if (hitObjHolder) {
      // Switching the holder off first makes the effect restart even if it is still active from an
      // earlier hit.
      hitObjHolder->SetActive(false);
      hitObjHolder->SetActive(true);
    }
    canHitParticle = false;
    Ref<LevelEndTreasure> self(this);
    if (UtilityRoutines* host = UtilityRoutines::I())
      host->DelayedCall(hitParticleCooldown, [self] {
        if (self) self->canHitParticle = true;
      });
  }
  // A zero normal has no direction to look along, so the effect is spawned unrotated instead.
  const Quaternion facing = normal.sqrMagnitude() > 0.f ? Quaternion::LookRotation(normal, Vector3::up()) : Quaternion::identity();
  ObjectPooler::SpawnFromPool(ObjectPooler::ObjectType::TreasureHit, pos, facing, nullptr);
  SetCountText();
  return false;
}

void LevelEndTreasure::Activate() {
  // A second opening (a trigger after the arrows, or twice) would raise onOpen again and put a
  // second prop in the chest.
  if (isOpened) return;
  // Set before the callbacks, so a listener that calls Activate again returns early.
  isOpened = true;
  if (animator) animator->CrossFadeInFixedTime(kOpeningState, 0.1f);
  if (createCollectible) createCollectible();
  onOpen.Invoke();
}

}  // namespace quiver
