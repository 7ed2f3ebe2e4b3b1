/*
 * Places the camera parent each update from two followers: one gives the body's position and
 * rotation, the other the point to look at. The engine's update callbacks feed UpdateCamera, which
 * yields to a lock first and to a timed move second. Timed moves and temporary speed changes run
 * as coroutines that hold weak handles to the rig and recheck them after a wait. Restarting a
 * speed change keeps the remembered original value, and a move counter tells a superseded move to
 * leave the rig alone.
 */
#include "core/camera/CameraManager.h"

#include "core/base/FlagsHelper.h"
#include "core/base/UtilityRoutines.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

using namespace engine;

namespace quiver {

namespace {

// Angle-aware blend from a to b: the difference is reduced into [0, 360] and taken the short way.
float BlendAngle(float a, float b, float t) {
  // From 350 to 10 the difference -340 wraps to 20, so the blend goes up through 360; from 10 to
  // 350 it wraps to 340 and becomes -20.
  float diff = Mathf::Repeat(b - a, 360.f);
  if (diff > 180.f) diff -= 360.f;
  return a + diff * Mathf::Clamp01(t);
}

}  // namespace

void CameraManager::Awake() { startType = updateType; }

// The three callbacks test separate flags, so an updateType with several of them set updates the
// rig from each matching callback, and one with none set never moves it here.
void CameraManager::Update() {
  if (FlagsHelper::IsSet(updateType, FollowerUpdateTypes::Normal)) UpdateCamera(Time::deltaTime());
}

void CameraManager::LateUpdate() {
  if (FlagsHelper::IsSet(updateType, FollowerUpdateTypes::Late)) UpdateCamera(Time::deltaTime());
}

void CameraManager::FixedUpdate() {
  if (FlagsHelper::IsSet(updateType, FollowerUpdateTypes::Fixed)) UpdateCamera(Time::fixedDeltaTime());
}

void CameraManager::UpdateCamera(float dt) {
  Transform* parent = camParent.get();
  if (!parent) return;
  // The lock is tested before canUpdateCam, so a locked rig keeps copying its target even during a
  // timed move. If that target is gone, the rig stays where it is.
  if (lock_) {
    if (Transform* t = lastTarget.get()) parent->SetPositionAndRotation(t->position(), t->rotation());
    return;
  }
  if (!canUpdateCam) return;
  GenericFollower* base = cameraBaseFollower.get();
  GenericFollower* look = cameraLookFollower.get();
  if (!base || !look) return;
  Transform* baseT = base->transform();
  Transform* lookT = look->transform();

  // Without a look target the look follower is put straight ahead of the base, so the zoom and
  // look-at steps below still have a point to work with. At full zoom the rig then sits
  // noLookAtMaxZoom units ahead.
  if (!look->GetFollowTarget()) lookT->SetPosition(baseT->position() + baseT->forward() * noLookAtMaxZoom);

  const Vector3 targetPosition =
      baseT->position() + (lookT->position() - baseT->position()) * Mathf::Clamp01(zoomValue);
  if (smoothFollow) {
    const float s = speedChangerActive ? speedChangerMoveSpeed : moveSpeed;
    const Vector3 current = parent->position();
    // Covers a share of the remaining gap: speed 6 with dt 0.02 closes 12% of it. The clamp stops
    // a long frame from overshooting the target.
    parent->SetPosition(current + (targetPosition - current) * Mathf::Clamp01(s * dt));
  } else {
    parent->SetPosition(targetPosition);
  }

  Transform* child = camChild.get();
  Vector3 lookingEuler = baseT->eulerAngles();
  // The parent has already been moved, so the child looks from the new place; its angles are then
  // the full look-at rotation to blend towards. Without a child both ends of the blend are the
  // base angles and the look-at values have no effect.
  if (child) {
    child->LookAt(lookT->position());
    lookingEuler = child->eulerAngles();
  }
  const Vector3 baseEuler = baseT->eulerAngles();
  const Quaternion targetRotation =
      Quaternion::Euler(BlendAngle(baseEuler.x, lookingEuler.x, lookAtValueX),
                        BlendAngle(baseEuler.y, lookingEuler.y, lookAtValueY),
                        BlendAngle(baseEuler.z, lookingEuler.z, lookAtValueZ));
  if (smoothFollow) {
    const Quaternion current = parent->rotation();
    // Within roughly 0.16 degrees the rotation snaps to the target; otherwise it turns by at most
    // rotateSpeed * dt degrees.
    if (Quaternion::Dot(current, targetRotation) > 0.999999f) {
      parent->SetRotation(targetRotation);
    } else {
      parent->SetRotation(Quaternion::RotateTowards(current, targetRotation, rotateSpeed * dt));
    }
  } else {
    parent->SetRotation(targetRotation);
  }
}

void CameraManager::SetBaseTarget(Transform* target, bool fast) {
  if (GenericFollower* base = cameraBaseFollower.get()) base->SetFollowTarget(target, fast);
  if (target) {
    target->gameObject()->SetActive(false);
    target->gameObject()->SetActive(true);
  }
}

void CameraManager::SetBaseTarget(CameraBaseTargetType targetType, bool fast) {
  auto it = cameraBaseTargetTypeToHolders.find(targetType);
  // A holder that has been destroyed reads as none, so the follower keeps its present target.
  if (it == cameraBaseTargetTypeToHolders.end() || !it->second) return;
  CameraBaseTargetHolder* holder = it->second.get();
  if (GenericFollower* base = cameraBaseFollower.get()) base->SetFollowTarget(holder->baseTarget.get(), fast);
  holder->Activate();
}

void CameraManager::SetLookTarget(CameraLookTargetType targetType, bool fast) {
  auto it = cameraLookTargetTypeToHolders.find(targetType);
  if (it == cameraLookTargetTypeToHolders.end() || !it->second) return;
  SetLookTarget(it->second->lookTarget.get(), fast);
}

void CameraManager::SetLookTarget(Transform* target, bool fast) {
  if (GenericFollower* look = cameraLookFollower.get()) look->SetFollowTarget(target, fast);
}

void CameraManager::SetBaseAndLookFast(CameraBaseTargetHolder* bHolder, CameraLookTargetHolder* lHolder) {
  // The defaults are overwritten even with null, but a null holder leaves its follower's target
  // alone.
  defaultBaseHolder = Ref<CameraBaseTargetHolder>(bHolder);
  defaultLookHolder = Ref<CameraLookTargetHolder>(lHolder);
  if (bHolder && cameraBaseFollower) cameraBaseFollower->SetFollowTarget(bHolder->baseTarget.get(), true);
  if (lHolder && cameraLookFollower) cameraLookFollower->SetFollowTarget(lHolder->lookTarget.get(), true);
}

void CameraManager::AddBaseTargetHolder(CameraBaseTargetHolder* holder) {
  // One holder is kept per type: the latest to register replaces the earlier one.
  if (holder) cameraBaseTargetTypeToHolders[holder->type] = Ref<CameraBaseTargetHolder>(holder);
}

void CameraManager::AddLookTargetHolder(CameraLookTargetHolder* holder) {
  if (holder) cameraLookTargetTypeToHolders[holder->type] = Ref<CameraLookTargetHolder>(holder);
}

// ---------------------------------------------------------------------------------------------
// Timed move

void CameraManager::GoToTransformInDuration(Transform* t, float d, CustomDelegate onComplete) {
  if (!t) {
    Log::Warning("CameraManager.GoToTransformInDuration: no transform to move to; nothing moved");
    return;
  }
  if (timedMoveRoutine_.IsRunning()) StopRoutine(timedMoveRoutine_);
  lastTarget = Ref<Transform>(t);
  // The id is taken before the start because a move can finish inside StartRoutine. If move 1's
  // onComplete starts move 2, the counter is 2 on return here, and move 1's handle is not stored
  // over move 2's.
  const uint64_t moveId = ++timedMoveId_;
  RoutineHandle handle = StartRoutine(TimedMove(Ref<CameraManager>(this), Ref<Transform>(t), d, std::move(onComplete), moveId),
                                      "CameraTimedMove");
  // A move that completes inside the call may start the next one from its onComplete: that move's
  // handle is the one to keep, or KillAll could not stop it.
  if (timedMoveId_ == moveId) timedMoveRoutine_ = handle;
}

Routine CameraManager::TimedMove(Ref<CameraManager> self, Ref<Transform> t, float d, CustomDelegate onComplete,
                                 uint64_t moveId) {
  if (!self || !self->camParent) co_return;
  self->canUpdateCam = false;
  const Vector3 startPosition = self->camParent->position();
  const Quaternion startRotation = self->camParent->rotation();
  float timer = 0.f;
  // The timer grows after each step, so with d = 1 and frames of 0.25 the steps use k = 0, 0.25,
  // 0.5 and 0.75. The exact end position is set after the loop, and d <= 0 skips straight to it.
  while (timer < d) {
    co_await WaitForEndOfFrame{};
    // Anything may have changed during the wait: the rig or its parent may be gone, or a newer
    // move or KillAll may have raised the id.
    if (!self || !self->camParent || self->timedMoveId_ != moveId) co_return;
    if (!t) {
      // The target went away mid-move: stop here and let the rig follow again.
      self->canUpdateCam = true;
      co_return;
    }
    const float k = Mathf::Clamp01(timer / d);
    // A locked rig sits on its last target: the move's steps do not pull it away.
    if (!self->lock_) self->camParent->SetPosition(startPosition + (t->position() - startPosition) * k);
    if (!self->lock_) self->camParent->SetRotation(Quaternion::Slerp(startRotation, t->rotation(), k));
    timer += Time::deltaTime();
  }
  if (onComplete) onComplete();
  // The callback may have started the next move (or killed this one): that move owns the rig now.
  if (!self || self->timedMoveId_ != moveId) co_return;
  if (!self->camParent || !t) {
    if (self) self->canUpdateCam = true;
    co_return;
  }
  self->camParent->SetPositionAndRotation(t->position(), t->rotation());
  // Following stays off for one more frame, and the rig is then placed again in case the target
  // moved meanwhile.
  co_await WaitForEndOfFrame{};
  if (!self || !self->camParent) co_return;
  if (t) self->camParent->SetPositionAndRotation(t->position(), t->rotation());
  self->canUpdateCam = true;
}

void CameraManager::KillAll() {
  if (timedMoveRoutine_.IsRunning()) StopRoutine(timedMoveRoutine_);
  timedMoveRoutine_ = {};
  // Raising the id also retires a move whose own onComplete called KillAll: it sees the mismatch
  // and neither places the rig nor touches canUpdateCam.
  ++timedMoveId_;
  canUpdateCam = true;
}

// ---------------------------------------------------------------------------------------------
// Speed changes

void CameraManager::ToMoveSpeed() {
  if (moveSpeedRoutine_.IsRunning()) {
    StopRoutine(moveSpeedRoutine_);
  } else {
    // Remembered only when no easing is running, since moveSpeed holds an in-between value during
    // one.
    moveSpeedRemembered_ = moveSpeed;
  }
  moveSpeed = speedChangerMoveSpeed;
  moveSpeedRoutine_ = StartRoutine(MoveSpeedEasing(Ref<CameraManager>(this), moveSpeedRemembered_), "ToMoveSpeed");
}

Routine CameraManager::MoveSpeedEasing(Ref<CameraManager> self, float remembered) {
  float timer = 0.f;
  while (self) {
    // The duration is read on every pass, so changing the field affects an easing under way. With
    // speeds 4 and 6 and duration 0.6, a timer of 0.3 gives 5.
    const float duration = self->speedChangerToMoveSpeedDuration;
    if (timer > duration) {
      self->moveSpeed = remembered;
      co_return;
    }
    co_await WaitForEndOfFrame{};
    if (!self) co_return;
    const float k = duration > 0.f ? Mathf::Clamp01(timer / duration) : 1.f;
    self->moveSpeed = self->speedChangerMoveSpeed + k * (remembered - self->speedChangerMoveSpeed);
    timer += Time::deltaTime();
  }
}

void CameraManager::SetBaseFollowerLerpSpeedInstant(float newSpeed, float duration) {
  GenericFollower* base = cameraBaseFollower.get();
  if (!base) return;
  if (baseSpeedRoutine_.IsRunning()) {
    StopRoutine(baseSpeedRoutine_);
  } else {
    baseSpeedRemembered_ = base->moveLerpSpeed;
  }
  baseSpeedRoutine_ = StartRoutine(BaseSpeedEasing(Ref<CameraManager>(this), newSpeed, duration, baseSpeedRemembered_),
                                   "BaseFollowerLerpSpeed");
}

Routine CameraManager::BaseSpeedEasing(Ref<CameraManager> self, float newSpeed, float duration, float remembered) {
  float timer = 0.f;
  while (true) {
    // The wait comes before the first write, so newSpeed takes effect at a physics step and not
    // inside the starting call.
    co_await WaitForFixedUpdate{};
    if (!self || !self->cameraBaseFollower) co_return;
    GenericFollower* base = self->cameraBaseFollower.get();
    if (timer > duration) {
      base->moveLerpSpeed = remembered;
      co_return;
    }
    // A zero duration would divide by zero; k = 1 writes the remembered speed instead.
    const float k = duration > 0.f ? Mathf::Clamp01(timer / duration) : 1.f;
    base->moveLerpSpeed = newSpeed + k * (remembered - newSpeed);
    timer += Time::fixedDeltaTime();
  }
}

void CameraManager::ChangeMoveSpeedForADuration(float newMoveSpeed, float changeDuration) {
  UtilityRoutines* host = UtilityRoutines::I();
  if (tempSpeedRestore_.IsRunning()) {
    // An earlier change is still pending: it is replaced, and its speed from before is kept.
    if (tempSpeedOnHost_ && host)
      host->StopRoutine(tempSpeedRestore_);
    else if (!tempSpeedOnHost_)
      StopRoutine(tempSpeedRestore_);
  } else {
    // With moveSpeed 6, a change to 10 followed by one to 12 while the first is pending still
    // restores 6.
    tempSpeedRemembered_ = moveSpeed;
  }
  moveSpeed = newMoveSpeed;
  // Bound to this rig because the host can outlive it; the callback is then skipped and the
  // captured pointer is not used.
  CustomDelegate restore(this, [this] { RestoreMoveSpeed(); });
  tempSpeedOnHost_ = host != nullptr;
  if (host) {
    // A changeDuration of about zero restores the speed inside this call and returns an empty
    // handle.
    tempSpeedRestore_ = host->DelayedCall(changeDuration, restore);
  } else {
    Log::Warning("CameraManager.ChangeMoveSpeedForADuration: no UtilityRoutines host; the rig times the restore");
    // The values are passed as parameters, which the coroutine frame keeps; captures would belong
    // to the temporary lambda, gone before the wait ends.
    tempSpeedRestore_ = StartRoutine(
        [](float delay, CustomDelegate call) -> Routine {
          co_await WaitForSeconds{delay};
          call();
        }(changeDuration, restore),
        "MoveSpeedRestore");
  }
  if (!tempSpeedRestore_.IsRunning()) tempSpeedRestore_ = {};
}

void CameraManager::RestoreMoveSpeed() {
  moveSpeed = tempSpeedRemembered_;
  tempSpeedRestore_ = {};
}

void CameraManager::SetGlobalCamActive(bool to) {
  if (Camera* cam = globalCam.get()) cam->SetEnabled(to);
}

// This places the rig once without pausing following, so a later UpdateCamera may move it again.
void CameraManager::SetCameraTransform(Transform* t) {
  if (t && camParent) camParent->SetPositionAndRotation(t->position(), t->rotation());
}

}  // namespace quiver
