/*
 * Start indexes the muscle entries and subscribes to the puppet's collisions and cuts. A contact
 * that passes the filters in OnMuscleCollision damages the struck muscle's limb. If that limb
 * dies, it disconnects its muscles from the puppet, and OnMuscleCut answers cuts by updating the
 * boss's death, leg state and grey material. Lookups go through the map built in Start and return
 * null for muscles without an entry.
 */
#include "game/enemies/EnemyBossLimbController.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/puppet/Puppet.h"
#include "engine/puppet/PuppetBalance.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/enemies/BossWalkInput.h"
#include "game/enemies/EnemyBoss.h"
#include "game/enemies/EnemyBossLimb.h"
#include "game/enemies/EnemyController.h"
#include "game/common/GameStates.h"
#include "game/runner/BulletInGame.h"

using namespace engine;

namespace quiver {
namespace {

template <class T>
bool Contains(const std::vector<Ref<T>>& list, const T* item) {
  return item && std::any_of(list.begin(), list.end(), [item](const Ref<T>& r) { return r.get() == item; });
}

}  // namespace

void EnemyBossLimbController::Start() {
  if (started_) return;
  started_ = true;
  transform()->SetPosition(transform()->position() + enemySpawnOffset);
  if (!enemyChar) enemyChar = Ref<EnemyBoss>(GetComponentInChildren<EnemyBoss>(true));
  aliveDieConditions = dieCondition;
  limbToRenderers.clear();
  // Entries sharing an mIndex overwrite each other, so the last one wins.
  for (const auto& entry : muscleToRends) limbToRenderers[entry.mIndex] = entry;
  if (!enemyChar) return;
  const Ref<EnemyBossLimbController> self(this);
  if (enemyChar->balancePuppet)
    enemyChar->balancePuppet->onMuscleCollision.Add(this, [self](const MuscleCollision& c) {
      if (self) self->OnMuscleCollision(c);
    });
  if (Puppet* puppet = enemyChar->enemyPuppet.get()) {
    auto cut = [self](const Muscle& m) {
      if (self) self->OnMuscleCut(m);
    };
    // Both events lead to one handler, so a muscle reported by both is handled twice; its vital
    // joint still counts once, being erased the first time.
    puppet->onMuscleRemoved.Add(this, cut);
    puppet->onMuscleDisconnected.Add(this, cut);
  }
}

EnemyBossLimb* EnemyBossLimbController::LimbOf(int32_t muscleIndex) const {
  const MuscleIndexToRenderers* entry = EntryOf(muscleIndex);
  return entry ? entry->limb.get() : nullptr;
}

// The result points into limbToRenderers and holds until that entry is erased or the map is
// cleared.
const MuscleIndexToRenderers* EnemyBossLimbController::EntryOf(int32_t muscleIndex) const {
  auto it = limbToRenderers.find(muscleIndex);
  return it == limbToRenderers.end() ? nullptr : &it->second;
}

// Goes straight to the limb, without the layer, game state and arrow checks of a real contact.
void EnemyBossLimbController::Test(int32_t i, int32_t dmg) {
  if (EnemyBossLimb* limb = LimbOf(i)) limb->GetDamaged(dmg);
}

void EnemyBossLimbController::OnMuscleCollision(const MuscleCollision& c) {
  if (!c.collision || !c.collision->collider || c.isStay) return;
  Collider* other = c.collision->collider;
  // Tests the bit of the layer number: layer 8 needs bit value 256 in the mask.
  if (!(disconnectLayerMask & (1 << other->gameObject()->layer()))) return;
  if (!GameStates::Is(GameState::FPS)) return;
  if (!enemyChar) return;
  Rigidbody* body = other->attachedRigidbody();
  BulletInGame* arrow = body ? body->GetComponentInParent<BulletInGame>(true) : nullptr;
  if (!arrow) return;
  // One arrow's burst of contacts is one hit.
  const double now = Time::time();
  // Only counted hits are recorded, so ignored contacts do not extend the window: with 0.3
  // seconds, contacts at 10.0 and 10.4 count and one at 10.2 does not. The window covers the whole
  // boss, so a second limb touched by the same arrow within it takes no damage.
  std::erase_if(recent_, [&](const RecentArrow& r) { return !r.arrow || now - r.time > arrowContactWindow; });
  if (std::any_of(recent_.begin(), recent_.end(), [arrow](const RecentArrow& r) { return r.arrow.get() == arrow; })) return;
  recent_.push_back({Ref<BulletInGame>(arrow), now});
  // Done before the damage, so that a limb killed by this hit can turn its own text off
  // afterwards.
  for (const auto& entry : muscleToRends)
    if (entry.limb) entry.limb->SetTextEnabled(true);
  const std::shared_ptr<BulletInMagazine> bullet = arrow->BulletTemplate();
  if (EnemyBossLimb* limb = LimbOf(c.muscleIndex)) limb->GetDamaged(bullet ? bullet->GetIntDamage() : 0);
}

void EnemyBossLimbController::OnMuscleCut(const Muscle& muscle) {
  const ConfigurableJoint* joint = muscle.joint.get();
  const auto vital = std::find_if(aliveDieConditions.begin(), aliveDieConditions.end(),
                                  [joint](const Ref<ConfigurableJoint>& j) { return joint && j.get() == joint; });
  const Ref<EnemyBossLimbController> self(this);
  if (vital != aliveDieConditions.end()) {
    // Erased before the root dies, because the cuts that follow can call this method again and
    // must not find the same joint a second time.
    aliveDieConditions.erase(vital);
    if (aliveDieConditions.empty()) {
      if (EnemyBossLimb* root = LimbOf(0)) root->Die();  // a boss without an entry for muscle 0 skips it
      if (!self) return;
      if (enemyChar) enemyChar->Die();
      if (!self) return;
    }
  }
  const bool left = Contains(leftLeg, joint);
  const bool right = !left && Contains(rightLeg, joint);
  if (left || right) {
    (left ? leftLegRemoved : rightLegRemoved) = true;
    BossWalkInput* walk = enemyChar ? enemyChar->walkInput.get() : nullptr;
    if (walk) walk->legVal = -1.f;
    if (leftLegRemoved && rightLegRemoved) {
      // A running ramp is stopped first, so that two never write crawling at once.
      StopRoutine(crawl_);
      if (walk) walk->crawling = 0.f;
      crawl_ = StartRoutine(CrawlRamp(), "BossCrawlRamp");
    }
  }
  if (const MuscleIndexToRenderers* entry = EntryOf(muscle.index)) {
    const std::shared_ptr<Material> grey = EnemyController::Settings().notHoldingMat;
    for (const auto& r : entry->rends) {
      // A renderer without materials is skipped because slot 0 is written below with no bounds
      // check.
      if (!r || r->materialCount() == 0) continue;
      std::vector<std::shared_ptr<Material>> mats = r->sharedMaterials();
      mats[0] = grey;
      r->SetSharedMaterials(std::move(mats));
    }
  }
}

Routine EnemyBossLimbController::CrawlRamp() {
  float elapsed = 0.f;
  while (elapsed <= 0.6f) {
    if (enemyChar && enemyChar->walkInput) enemyChar->walkInput->crawling = std::clamp(elapsed / 0.6f, 0.f, 1.f);
    co_await NextFrame{};
    elapsed += Time::deltaTime();
  }
  // The loop can end on a frame short of full value, so 1 is set here. Halfway, at 0.3 seconds,
  // the ramp gives 0.5.
  if (enemyChar && enemyChar->walkInput) enemyChar->walkInput->crawling = 1.f;
}

}  // namespace quiver
