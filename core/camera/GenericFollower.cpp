/*
 * Drives a follower from four update points that all end in UpdateFollower, which either copies
 * the target's pose or eases toward it. Three points are engine callbacks; the fourth is a routine
 * that waits for the end of each physics step. Setting a target can also snap the pose at once,
 * using the same offsets the updates read.
 */
#include "core/camera/GenericFollower.h"

#include "core/base/FlagsHelper.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

using namespace engine;

namespace quiver {

bool GenericFollower::AxisHeld(int axis) const {
  switch (axis) {
    case 0: return xConstraintsEnabled && xConstraints.constraintMovement;
    case 1: return yConstraintsEnabled && yConstraints.constraintMovement;
    default: return zConstraintsEnabled && zConstraints.constraintMovement;
  }
}

// Scales the easing speed of one axis; 1 leaves it unchanged when that axis has no constraints
// enabled.
float GenericFollower::AxisMultiplier(int axis) const {
  switch (axis) {
    case 0: return xConstraintsEnabled ? xConstraints.lerpMlp : 1.f;
    case 1: return yConstraintsEnabled ? yConstraints.lerpMlp : 1.f;
    default: return zConstraintsEnabled ? zConstraints.lerpMlp : 1.f;
  }
}

void GenericFollower::OnEnable() {
  // Deactivation ends routines, so the after-physics-step loop is (re)started on every enable.
  if (!lateFixedRoutine_.IsRunning())
    lateFixedRoutine_ = StartRoutine(LateFixedLoop(Ref<GenericFollower>(this)), "FollowerLateFixed");
}

// Static and holding a Ref, so the loop can notice that its follower is gone. The check is
// repeated after the wait because the object may be destroyed during it.
Routine GenericFollower::LateFixedLoop(Ref<GenericFollower> self) {
  while (self) {
    co_await WaitForFixedUpdate{};
    if (!self) co_return;
    if (self->enabled() && FlagsHelper::IsSet(self->updateType, FollowerUpdateTypes::LateFixed))
      self->UpdateFollower(Time::fixedDeltaTime());
  }
}

void GenericFollower::Update() {
  if (FlagsHelper::IsSet(updateType, FollowerUpdateTypes::Normal)) UpdateFollower(Time::deltaTime());
}

void GenericFollower::LateUpdate() {
  if (FlagsHelper::IsSet(updateType, FollowerUpdateTypes::Late)) UpdateFollower(Time::deltaTime());
}

void GenericFollower::FixedUpdate() {
  if (FlagsHelper::IsSet(updateType, FollowerUpdateTypes::Fixed)) UpdateFollower(Time::fixedDeltaTime());
}

void GenericFollower::UpdateFollower(float dt) {
  // Counted before the target check, so updates without a target count too.
  ++updateCount_;
  Transform* target = followTarget.get();
  if (!target) return;
  Transform* self = transform();
  const Quaternion targetRotation = rotOffset * target->rotation();

  if (!smoothFollow) {
    self->SetPosition(target->position() + posOffset);
    if (!dontFollowRotation) self->SetRotation(targetRotation);
    return;
  }

  Vector3 position;
  if (Transform* frame = localSpace.get()) {
    const Vector3 origin = frame->position();
    const Quaternion axes = frame->rotation();
    const Quaternion toLocal = Quaternion::Inverse(axes);
    // Position relative to the frame's origin with the frame's rotation undone, so a held axis is
    // the frame's axis, not the world's.
    Vector3 own = toLocal * (self->position() - origin);
    const Vector3 goal = toLocal * (target->position() - origin);
    for (int axis = 0; axis < 3; ++axis) {
      if (AxisHeld(axis)) continue;
      // Share of the remaining gap closed in this update: speed 6, multiplier 1 and dt 0.02 give
      // 0.12, so a gap of 10 shrinks by 1.2. The clamp keeps a long frame from overshooting the
      // goal.
      const float k = Mathf::Clamp01(moveLerpSpeed * AxisMultiplier(axis) * dt);
      own[axis] = own[axis] + (goal[axis] - own[axis]) * k;
    }
    position = origin + axes * own;
  } else {
    position = self->position();
    const Vector3 goal = target->position() + posOffset;
    for (int axis = 0; axis < 3; ++axis) {
      if (AxisHeld(axis)) continue;
      const float k = Mathf::Clamp01(moveLerpSpeed * AxisMultiplier(axis) * dt);
      position[axis] = position[axis] + (goal[axis] - position[axis]) * k;
    }
  }
  self->SetPosition(position);
  if (!dontFollowRotation) self->SetRotation(Quaternion::Slerp(self->rotation(), targetRotation, rotateLerpSpeed * dt));
}

void GenericFollower::SetFollowTarget(Transform* t, bool setFast) {
  followTarget = Ref<Transform>(t);
  // A null target is still stored, which stops the following and leaves the pose as it is.
  if (!t || !setFast) return;
  Transform* self = transform();
  if (localSpace) {
    self->SetPosition(t->position());
  } else {
    const Vector3 own = self->position();
    const Vector3 goal = t->position();
    Vector3 snapped;
    for (int axis = 0; axis < 3; ++axis) snapped[axis] = (AxisHeld(axis) ? own[axis] : goal[axis]) + posOffset[axis];
    self->SetPosition(snapped);
  }
  if (!dontFollowRotation) self->SetRotation(rotOffset * t->rotation());
}

void GenericFollower::SetFollowTargetWithOffset(Transform* t, bool setFast) {
  if (t) {
    posOffset = transform()->position() - t->position();
    // Multiplied on the left to match rotOffset * target rotation in the updates, which then gives
    // back the present rotation. Both offsets must be measured before SetFollowTarget, since a
    // snap moves this object.
    rotOffset = transform()->rotation() * Quaternion::Inverse(t->rotation());
  }
  SetFollowTarget(t, setFast);
}

}  // namespace quiver
