/*
 * Hooks the glove up to a collision relay and turns a contact with a living enemy into an instant
 * kill followed by a push. StartRelease and EndRelease set the flag that OnCollision checks first,
 * so contacts do nothing while it is off.
 */
#include "game/track/PunchingGlove.h"

#include "engine/log/Log.h"
#include "engine/physics/Collision.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyController.h"

namespace quiver {

void PunchingGlove::Start() {
  CollisionListener* listener = collisionListener.get();
  if (!listener) {
    engine::Log::Warning("PunchingGlove: CollisionListener is not assigned.");
    return;
  }
  // The callback holds a handle and tests it, so a contact reported after the glove is gone does
  // nothing.
  engine::Ref<PunchingGlove> self(this);
  listener->onContactEnterWithCol.Add(this, [self](const engine::Collision& collision) {
    if (self) self->OnCollision(collision);
  });
}

void PunchingGlove::OnCollision(const engine::Collision& collision) {
  if (!canCollide || !collision.gameObject) return;
  EnemyBase* enemy = collision.gameObject->GetComponentInParent<EnemyBase>(true);
  if (!enemy || enemy->IsDead()) return;
  enemy->InstantKill();
  const EnemyController* tuning = EnemyController::I();
  const engine::Vector3 direction = forceDirection ? forceDirection->forward() : transform()->forward();
  enemy->ForceWholeBody(direction, tuning ? tuning->gloveForceAmount : 20.f,
                        tuning ? tuning->gloveForceMode : engine::ForceMode::VelocityChange);
}

}  // namespace quiver
