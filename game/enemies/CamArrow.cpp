/*
 * Flies without gravity until its collision listener reports a puppet muscle, then passes on the
 * hit and fastens itself to that body. Start connects the listener, Initialize gives the arrow its
 * velocity, and OnHit does its work once, guarded by isStuck. StuckPose then slides the visible
 * part into its stuck position.
 */
#include "game/enemies/CamArrow.h"

#include <algorithm>

#include "core/mechanics/CollisionListener.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/puppet/MuscleCollisionBroadcaster.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/enemies/StupidBoss.h"

using namespace engine;

namespace quiver {

void CamArrow::Start() {
  if (!rb) return;
  auto* listener = rb->gameObject()->AddComponent<CollisionListener>();
  listener->SetLayerMask(layers);
  const Ref<CamArrow> self(this);
  listener->onContactEnterWithCol.Add(this, [self](const Collision& c) {
    if (self) self->OnHit(c);
  });
}

void CamArrow::Initialize(Vector3 v) {
  // A direction is needed for the rotation, so a zero velocity becomes one unit forward.
  if (v.sqrMagnitude() <= Mathf::Epsilon) v = Vector3::forward();
  transform()->SetRotation(Quaternion::LookRotation(v.normalized(), Vector3::up()));
  if (!rb) return;
  rb->SetIsKinematic(false);
  rb->SetUseGravity(false);
  rb->SetVelocity(v);
}

void CamArrow::OnHit(const Collision& c) {
  if (isStuck || !c.collider) return;
  Rigidbody* body = c.collider->attachedRigidbody();
  MuscleCollisionBroadcaster* broadcaster = MuscleCollisionBroadcaster::Find(body);
  // Contacts with anything but a muscle leave the arrow flying.
  if (!broadcaster) return;
  isStuck = true;
  const Vector3 forward = transform()->forward();
  const Vector3 at = c.contacts.empty() ? body->position() : c.contacts.front().point;
  StupidBoss* boss = body->GetComponentInParent<StupidBoss>(true);
  if (!boss && broadcaster->puppet) boss = broadcaster->puppet->GetComponentInParent<StupidBoss>(true);
  const bool before = boss && boss->isDead();
  if (boss) boss->MuscleHit(broadcaster->muscleIndex, forward);
  // True only if this very hit killed the boss. The ordinary muscle hit is then skipped, so its
  // force does not disturb the flight that MuscleHit began.
  const bool startedFlight = boss && !before && boss->isDead();
  if (!startedFlight) broadcaster->Hit(unpin, forward * force, at);
  if (rb) {
    // Physics must let go of the arrow before it can follow the body it hangs on.
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    rb->SetVelocity(Vector3::zero());
  }
  transform()->SetParent(body->transform(), true);
  transform()->SetPosition(at);
  for (Collider* col : GetComponentsInChildren<Collider>(true)) {
    col->SetIsTrigger(true);
    // Off, so the stuck arrow causes no more contacts.
    col->SetEnabled(false);
  }
  StopRoutine(stuckRoutine_);
  stuckRoutine_ = StartRoutine(StuckPose(), "CamArrowStuck");
}

Routine CamArrow::StuckPose() {
  if (!arrowParent) co_return;
  const Vector3 from = arrowParent->localPosition();
  float t = 0.f;
  while (t < arrowParentStuckLocalPosDuration && arrowParent) {
    arrowParent->SetLocalPosition(Vector3::Lerp(from, arrowParentStuckLocalPos, Mathf::Clamp01(t / arrowParentStuckLocalPosDuration)));
    co_await WaitForFixedUpdate{};
    t += Time::fixedDeltaTime();
  }
  // The loop can end short of the full duration's pose, so the exact end is set here.
  if (arrowParent) arrowParent->SetLocalPosition(arrowParentStuckLocalPos);
}

}  // namespace quiver
