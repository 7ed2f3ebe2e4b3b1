/*
 * Awake subscribes to each enemy group, shows the red look and copies the groups into aliveGroups.
 * A reported death removes one entry, and the removal that empties the list turns the gate green.
 * Hits and collection each have their own latch: canHitEffect reopens after a cooldown, while
 * canCollect stays shut after the first pass.
 */
#include "game/track/GateMoney.h"

#include <algorithm>

#include "core/base/UtilityRoutines.h"
#include "core/pools/ObjectPooler.h"
#include "engine/math/Quaternion.h"
#include "game/enemies/EnemyGroup.h"
#include "game/economy/CurrencyManager.h"

namespace quiver {

namespace {
// Switching an already active object off first makes it go through its enable step again, which
// replays the effect.
void Restart(engine::GameObject* object) {
  if (!object) return;
  object->SetActive(false);
  object->SetActive(true);
}
void SetAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
  for (const auto& object : objects)
    if (object) object->SetActive(active);
}
}  // namespace

void GateMoney::Awake() {
  PowerUpHit::Awake();
  engine::Ref<GateMoney> self(this);
  for (const auto& group : groups) {
    if (!group) continue;
    // The handler tests its Ref first, so a death reported after the gate is gone does nothing.
    group->onAllDead.Add(this, [self](EnemyGroup* dead) {
      if (!self) return;
      self->OnAllDead(dead);
      if (LODPowerUp* lod = self->green.get()) lod->OnAllDead(dead);
      if (LODPowerUp* lod = self->red.get()) lod->OnAllDead(dead);
    });
  }
  SetGreen(false);
  aliveGroups = groups;
}

void GateMoney::SetGreen(bool on) {
  SetAll(greenObjs, on);
  SetAll(redObjs, !on);
}

void GateMoney::OnAllDead(EnemyGroup* group) {
  auto it = std::find_if(aliveGroups.begin(), aliveGroups.end(),
                         [group](const engine::Ref<EnemyGroup>& g) { return g.get() == group; });
  // A group that is not in the list, such as one reported twice, changes nothing. With two groups,
  // the first death leaves one entry and the second calls SetGreen(true).
  if (it == aliveGroups.end()) return;
  aliveGroups.erase(it);
  if (aliveGroups.empty()) SetGreen(true);
}

bool GateMoney::Hit(std::shared_ptr<BulletInMagazine>, engine::Vector3 pos, engine::Vector3) {
  ObjectPooler::SpawnFromPool(ObjectPooler::ObjectType::GateHit, pos, engine::Quaternion::identity());
  if (!canHitEffect) return false;
  // Only the bump and particles wait for the cooldown: at 0.3 s, hits at 0 s and 0.1 s both spawn
  // GateHit, but only the first bumps. Without a UtilityRoutines host the latch reopens at once,
  // as nothing could reopen it later.
  canHitEffect = false;
  if (AsymmetricalBump* bump = hitBump.get()) bump->Activate();
  Restart(hitParticleHolder.get());
  engine::Ref<GateMoney> self(this);
  auto reopen = [self] {
    if (self) self->canHitEffect = true;
  };
  if (UtilityRoutines* host = UtilityRoutines::I()) host->DelayedCall(hitEffectCooldown, CustomDelegate(this, reopen));
  else reopen();
  return false;
}

void GateMoney::GetCollected() {
  if (!canCollect) return;
  // Cleared before the payout, so a second call returns early and winMoney is gained once.
  canCollect = false;
  SetAll(collectedCloseObjs, false);
  SetAll(collectedOpenObjs, true);
  Restart(collectedParticle.get());
  onCollectModules.Activate(false);
  Restart(collectParticleFPSDouble.get());
  if (CurrencyManager* coins = CurrencyManager::I()) coins->GainCurrency(true, winMoney);
}

}  // namespace quiver
