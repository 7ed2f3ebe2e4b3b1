/*
 * Chooses between two rotations by comparing the world x positions of the plate and the pole's
 * turning part. Init snaps to the matching one through FastUpdate; afterwards RotationUpdated,
 * called by the pole on its fixed steps, starts a timed Move when the side changes.
 */
#include "game/track/StickableRotatingPoleTarget.h"

#include "engine/time/Time.h"
#include "game/track/StickableRotatingPole.h"

namespace quiver {

void StickableRotatingPoleTarget::Init(StickableRotatingPole* owner) {
  pole = engine::Ref<StickableRotatingPole>(owner);
  if (hitParticle) hitParticle->SetActive(false);
  engine::Transform* t = targetT ? targetT.get() : transform();
  // The rotation found here becomes the open one, so the plate must stand open when Init runs.
  openRotation = t->localRotation();
  closedRotation = engine::Quaternion::Euler(closedLocalEuler);
  FastUpdate();
}

float StickableRotatingPoleTarget::SideDistance() const {
  const engine::Transform* t = targetT ? targetT.get() : transform();
  const StickableRotatingPole* p = pole.get();
  const engine::Transform* turning = p && p->turningTransform ? p->turningTransform.get() : nullptr;
  return turning ? t->position().x - turning->position().x : 0.f;
}

void StickableRotatingPoleTarget::FastUpdate() {
  const bool right = !pole || pole->rightSideOpen;
  const float d = SideDistance();
  IsOpen = right ? d > 0.f : d < 0.f;
  engine::Transform* t = targetT ? targetT.get() : transform();
  t->SetLocalRotation(IsOpen ? openRotation : closedRotation);
}

void StickableRotatingPoleTarget::RotationUpdated() {
  const bool right = !pole || pole->rightSideOpen;
  const float d = SideDistance();
  // The offset shifts the switching point: with 0.3 and the right side open, a distance of 0.2
  // counts as closed and 0.4 as open.
  const bool open = right ? d > poleOffset : d < -poleOffset;
  if (open == IsOpen) return;
  IsOpen = open;
  if (changeRoutine_.IsRunning()) StopRoutine(changeRoutine_);
  changeRoutine_ = StartRoutine(Move(open), "StickableRotatingPoleTarget.Move");
}

engine::Routine StickableRotatingPoleTarget::Move(bool open) {
  engine::Transform* t = targetT ? targetT.get() : transform();
  // Starting from the current rotation lets a turn that is reversed midway carry on without a
  // jump.
  const engine::Quaternion from = t->localRotation();
  const engine::Quaternion to = open ? openRotation : closedRotation;
  float elapsed = 0.f;
  while (elapsed < openCloseDuration) {
    t->SetLocalRotation(engine::Quaternion::Slerp(from, to, openCloseDuration > 0.f ? elapsed / openCloseDuration : 1.f));
    co_await engine::WaitForFixedUpdate{};
    elapsed += engine::Time::fixedDeltaTime();
  }
  t->SetLocalRotation(to);
}

}  // namespace quiver
