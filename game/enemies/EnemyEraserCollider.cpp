/*
 * Removes what lies inside a box or sphere when the merge board reports damage. Erase works in two
 * passes: it first sorts the overlapping colliders into enemies, limb bosses and other objects,
 * then removes each kind in its own way. The split keeps the physics results from being read after
 * their objects are gone.
 */
#include "game/enemies/EnemyEraserCollider.h"

#include <algorithm>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/puppet/MuscleCollisionBroadcaster.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyBoss.h"
#include "game/enemies/EnemyBossLimbController.h"
#include "game/merge/GridMerge.h"

using namespace engine;

namespace quiver {

void EnemyEraserCollider::Start() {
  if (GridMerge* board = GridMerge::I()) {
    // The handler tests this reference, so an event after the eraser's destruction does nothing.
    const Ref<EnemyEraserCollider> self(this);
    board->onDamageRegistered.Add(this, [self] {
      if (self) self->Erase();
    });
  }
}

void EnemyEraserCollider::Erase() {
  // Brings transforms moved since the last physics step into the query below.
  Physics::SyncTransforms();
  const Vector3 center = transform()->position() + centerOffset;
  const std::vector<Collider*> found =
      eraserShape == EraserShape::SPHERE
          ? Physics::OverlapSphere(center, sphereRadius, enemyMask, QueryTriggerInteraction::Collide)
          : Physics::OverlapBox(center, boxSize * 0.5f, Quaternion::identity(), enemyMask, QueryTriggerInteraction::Collide);
  // Collect first: erasing destroys what the list points at.
  std::vector<Ref<EnemyBase>> enemies;
  std::vector<Ref<EnemyBoss>> bosses;
  std::vector<Ref<GameObject>> others;
  for (Collider* c : found) {
    if (!c) continue;
    if (EnemyBase* e = c->GetComponentInParent<EnemyBase>(true)) {
      // One enemy can own several colliders, yet must be erased only once.
      if (std::none_of(enemies.begin(), enemies.end(), [e](const Ref<EnemyBase>& r) { return r.get() == e; }))
        enemies.emplace_back(e);
    } else if (EnemyBoss* b = c->GetComponentInParent<EnemyBoss>(true)) {
      if (std::none_of(bosses.begin(), bosses.end(), [b](const Ref<EnemyBoss>& r) { return r.get() == b; }))
        bosses.emplace_back(b);
    } else if (MuscleCollisionBroadcaster::Find(c)) {
      continue;  // a limb of a puppet that is no enemy's: not ours to cut off
    } else {
      others.emplace_back(c->gameObject());
    }
  }
  for (auto& e : enemies)
    if (e) e->Erase();
  for (auto& b : bosses) {
    if (!b) continue;
    // Called before the destruction, since EnemyGroup counts a boss out through its onDie.
    b->Die();
    // The limb boss's root holds its puppet and limbs; it goes whole.
    EnemyBossLimbController* root = b->GetComponentInParent<EnemyBossLimbController>(true);
    Object::Destroy(root ? root->gameObject() : b->gameObject());
  }
  for (auto& o : others)
    if (o) Object::Destroy(o.get());
}

}  // namespace quiver
