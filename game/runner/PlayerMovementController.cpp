/*
 * Steers a spline follower for the player's run. Start records the follower's speed and height as
 * baselines, InitFollower binds a spline and opens the gate that Update and LateUpdate test, and
 * callers then mostly change targets that the frame methods ease toward. Hopping, push-back, the
 * climax boost and the offset reset run as routines that write to the follower directly, and
 * isPushedBack keeps Update from overwriting the speed meanwhile. Start has to run before
 * InitFollower, which zeroes the follow speed that Start reads.
 */
#include "game/runner/PlayerMovementController.h"

#include <algorithm>

#include "core/camera/CameraManager.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/runner/ObjectsToBeLookedAt.h"

using namespace engine;

namespace quiver {

namespace {
constexpr float kEps = Mathf::Epsilon;
}

void PlayerMovementController::Start() {
  accelerationPeriod = defaultAccelerationPeriod;
  if (SplineFollower* follower = splineFollower.get()) {
    stdSpeed = targetSpeed = follower->followSpeed();
    firstOffsetY = follower->motion.offset.y;
  }
}

// Without a follower the height reads as the ground, so the hop routines find no offset to undo.
float PlayerMovementController::Height() const { return splineFollower ? splineFollower->motion.offset.y : firstOffsetY; }

void PlayerMovementController::SetHeight(float y) {
  if (splineFollower) splineFollower->motion.offset.y = y;
}

void PlayerMovementController::InitFollower(SplineComputer* computerToFollow) {
  StopFollow();
  didInit = true;
  targetBlend = 0.f;
  offsetRot.x = 0.f;
  offsetRot.z = 0.f;
  SplineFollower* follower = splineFollower.get();
  if (!follower) return;
  follower->motion.offset = Vector2(0.f, firstOffsetY);
  follower->SetSpline(computerToFollow);
  if (!currentObjectsToBeLookedAt) currentObjectsToBeLookedAt = Ref<ObjectsToBeLookedAt>(ObjectsToBeLookedAt::I());
  if (follower->rotationModifier.keys.empty()) follower->rotationModifier.keys.emplace_back();
  RotationKey& key = follower->rotationModifier.keys.front();
  if (currentObjectsToBeLookedAt) key.target = currentObjectsToBeLookedAt->lateFollower;
  key.useLookTarget = true;
  key.blend = 0.f;
  follower->SetEnabled(true);
  // Bound and standing: it moves once the run sets a target speed.
  follower->follow = true;
  follower->SetFollowSpeed(0.f);
  follower->Restart(0.0);
  // One listener however often the run is bound again.
  if (endReachedFollower_) endReachedFollower_->onEndReached.Remove(endReached_);
  // A Ref is captured so that the listener can test it first, since the follower and its event may
  // outlive this controller.
  Ref<PlayerMovementController> self(this);
  endReached_ = follower->onEndReached.Add(this, [self] {
    if (!self) return;
    if (TimeController* time = TimeController::I()) time->ChangeTime(&self->levelEndTimeProperties);
  });
  // Kept apart from splineFollower, so a later bind removes the listener from the follower that
  // holds it even if splineFollower has been swapped.
  endReachedFollower_ = splineFollower;
}

void PlayerMovementController::StartFollow() {
  targetSpeed = stdSpeed;
  StartHopping();
}

void PlayerMovementController::StopFollow() {
  targetSpeed = 0.f;
  StopHopping();
}

void PlayerMovementController::ChangeNetSpeed(float newBaseSpeed) {
  // The list is emptied as well as mlp reset, because the next ApplySpeedChangers would otherwise
  // multiply the old changers back in.
  speedChangers.clear();
  targetSpeed = newBaseSpeed;
  mlp = 1.f;
}

void PlayerMovementController::ApplySpeedChangers() {
  // Rebuilt from 1 on every change: changers of 0.5 and 2 give 1, and dropping the 0.5 gives 2.
  mlp = 1.f;
  accelerationPeriod = defaultAccelerationPeriod;
  for (const SpeedChanger* c : speedChangers) {
    mlp *= c->speedMlp;
    if (c->useCustomAccelerationPeriod) accelerationPeriod = c->accelerationPeriod;
  }
}

void PlayerMovementController::AddSpeedChanger(const SpeedChanger* changer) {
  // The list holds raw pointers and compares addresses, so a changer must stay alive while listed,
  // and adding it twice has no effect.
  if (!changer || std::find(speedChangers.begin(), speedChangers.end(), changer) != speedChangers.end()) return;
  speedChangers.push_back(changer);
  // Jumps at once, for example from 4 to 2 with a multiplier of 0.5, instead of leaving the whole
  // change to Update's easing.
  if (changer->changeImmediately && splineFollower) splineFollower->SetFollowSpeed(splineFollower->followSpeed() * changer->speedMlp);
  ApplySpeedChangers();
  if (changer->affectCamera)
    if (CameraManager* cam = CameraManager::I()) cam->speedChangerActive = true;
}

void PlayerMovementController::RemoveSpeedChanger(const SpeedChanger* changer) {
  auto it = std::find(speedChangers.begin(), speedChangers.end(), changer);
  if (it == speedChangers.end()) return;
  speedChangers.erase(it);
  ApplySpeedChangers();
  if (speedChangers.empty())
    if (CameraManager* cam = CameraManager::I()) {
      cam->ToMoveSpeed();
      cam->speedChangerActive = false;
    }
}

void PlayerMovementController::Update() {
  if (!didInit) return;
  SplineFollower* follower = splineFollower.get();
  if (!follower) return;
  const float dt = Time::deltaTime();
  if (!follower->rotationModifier.keys.empty()) {
    RotationKey& key = follower->rotationModifier.keys.front();
    // The clamp stops a long frame from overshooting: at a blend speed of 10, a frame of 0.1 s or
    // more lands on the target.
    key.blend = Mathf::Lerp(key.blend, targetBlend, Mathf::Clamp01(dt * lookAtRotationBlendSpeed));
  }
  // The push-back and climax routines set the follow speed themselves, and easing here would pull
  // it back toward the normal target.
  if (!isPushedBack) {
    const float eased = Mathf::SmoothDamp(follower->followSpeed(), targetSpeed * mlp, smoothSpeedDampSpeed,
                                          accelerationPeriod, Mathf::Infinity, dt);
    follower->SetFollowSpeed(eased + offsetSpeed);
  }
}

void PlayerMovementController::LateUpdate() {
  if (!didInit) return;
  SplineFollower* follower = splineFollower.get();
  if (!follower) return;
  const float dt = Time::deltaTime();
  Transform* t = follower->transform();
  const Quaternion current = t->rotation();
  const Quaternion blended = Quaternion::Slerp(current, Quaternion::Euler(offsetRot),
                                               Mathf::Clamp01(dt * xAndZOffsetRotationBlendSpeed));
  // Only the x angle of the blend is kept. The yaw comes from the present rotation or the look
  // point, and roll is 0 in the target built below.
  float pitch = blended.eulerAngles().x;
  float yaw = current.eulerAngles().y;
  Transform* late = currentObjectsToBeLookedAt ? currentObjectsToBeLookedAt->lateFollower.get() : nullptr;
  if (targetBlend >= 1.f - kEps && late) {
    const Vector3 to = late->position() - t->position();
    // A look point on top of the follower gives no direction, so the offset pitch and the present
    // yaw stay in use.
    if (to.sqrMagnitude() > 1e-10f) {
      const Vector3 look = Quaternion::LookRotation(to, Vector3::up()).eulerAngles();
      pitch = look.x;
      yaw = look.y;
    }
  }
  targetXRot = Quaternion::Euler(pitch, yaw, 0.f);
  // Covers part of the way each frame: a frame of 1/60 s closes a tenth of the gap.
  t->SetRotation(Quaternion::Slerp(current, targetXRot, Mathf::Clamp01(dt * 6.f)));
}

void PlayerMovementController::StartHopping() {
  // Both hop routines write the same height, so whichever is still running must end before a new
  // one starts.
  StopRoutine(hopRoutine_);
  StopRoutine(stopHopRoutine_);
  hopRoutine_ = StartRoutine(HopRoutine(Ref<PlayerMovementController>(this)), "PlayerHop");
}

void PlayerMovementController::StopHopping() {
  StopRoutine(hopRoutine_);
  StopRoutine(stopHopRoutine_);
  stopHopRoutine_ = StartRoutine(StopHopRoutine(Ref<PlayerMovementController>(this)), "PlayerStopHop");
}

Routine PlayerMovementController::HopRoutine(Ref<PlayerMovementController> self) {
  const float h = self->hopDuration / 2.f;
  const float range = self->hoppingTargetOffsetY - self->firstOffsetY;
  const float start = self->Height() - self->firstOffsetY;
  // Share of the full hop height held now, used to shorten the descent. With ground 0, top 1.1,
  // height 0.55 and hopDuration 2, f is 0.5 and the descent takes 0.5 s instead of 1.
  const float f = std::abs(range) > kEps ? Mathf::Clamp01(start / range) : 0.f;
  // Down from the present height first.
  const float down = f * h;
  for (float t = 0.f; down > kEps && t < down; t += Time::deltaTime()) {
    self->SetHeight(self->firstOffsetY + start * Mathf::Clamp01(self->hoppingCurve.Evaluate(1.f - t / down)));
    co_await WaitForEndOfFrame{};
    // The controller can be destroyed while the routine waits, so self is tested after the wait
    // and before its next use.
    if (!self) co_return;
  }
  // With h at 0 the inner loop below would never reach its co_await, and the outer loop would spin
  // without yielding.
  if (h <= kEps) co_return;  // no period to hop with
  for (bool rise = true;; rise = !rise) {
    for (float t = 0.f; t < h; t += Time::deltaTime()) {
      const float p = rise ? t / h : 1.f - t / h;
      self->SetHeight(self->firstOffsetY + range * Mathf::Clamp01(self->hoppingCurve.Evaluate(p)));
      co_await WaitForEndOfFrame{};
      if (!self) co_return;
    }
  }
}

Routine PlayerMovementController::StopHopRoutine(Ref<PlayerMovementController> self) {
  const float h = self->hopDuration / 2.f;
  const float range = self->hoppingTargetOffsetY - self->firstOffsetY;
  const float start = self->Height() - self->firstOffsetY;
  const float f = std::abs(range) > kEps ? Mathf::Clamp01(start / range) : 0.f;
  const float d = f * h;
  if (d <= kEps) co_return;
  for (float t = 0.f; t <= d; t += Time::deltaTime()) {
    self->SetHeight(self->firstOffsetY + start * Mathf::Clamp01(self->hoppingCurve.Evaluate(1.f - t / d)));
    co_await NextFrame{};
    if (!self) co_return;
  }
  // The loop ends on whichever frame passes d, not exactly at d, so the ground height is set
  // outright.
  self->SetHeight(self->firstOffsetY);
}

void PlayerMovementController::PushBack() {
  // The climax boost sets the same flag, so a push-back is refused during it too.
  if (isPushedBack) return;
  // Stores the target without mlp: with targetSpeed 4 and mlp 0.5 the ramp ends at 4, and Update
  // then eases to 2.
  lastForwardSpeed = targetSpeed;
  StopHopping();
  StopRoutine(pushBackRoutine_);
  pushBackRoutine_ = StartRoutine(PushBackRoutine(Ref<PlayerMovementController>(this)), "PlayerPushBack");
}

Routine PlayerMovementController::PushBackRoutine(Ref<PlayerMovementController> self) {
  if (TimeController* time = TimeController::I()) time->ResetTime();
  self->isPushedBack = true;
  self->pushBackModules.Activate(false);
  SplineFollower* follower = self->splineFollower.get();
  if (!follower) {
    self->isPushedBack = false;
    co_return;
  }
  follower->applyDirectionRotation = false;
  follower->SetDirection(Spline::Direction::Backward);
  const float back = self->pushBackToStopDuration;
  for (float t = 0.f; t < back; t += Time::deltaTime()) {
    const float k = Mathf::Clamp01(self->pushBackToStopCurve.Evaluate(t / back));
    // With an override speed of -4, a k of 0.25 gives -3 and a k of 1 gives a standstill.
    follower->SetFollowSpeed(self->pushBackOverrideSpeed * (1.f - k));
    co_await NextFrame{};
    if (!self || !self->splineFollower) co_return;
  }
  // Set outright because the last loop step may fall short of a halt, and a duration of 0 skips
  // the loop.
  follower->SetFollowSpeed(0.f);
  follower->SetDirection(Spline::Direction::Forward);
  co_await WaitForSeconds{self->stopToBeforeSpeedDelay};
  if (!self || !self->splineFollower) co_return;
  const float ramp = self->stopToBeforeSpeedDuration;
  for (float t = 0.f; t < ramp; t += Time::deltaTime()) {
    follower->SetFollowSpeed(self->lastForwardSpeed * Mathf::Clamp01(self->stopToBeforeSpeedCurve.Evaluate(t / ramp)));
    co_await NextFrame{};
    if (!self || !self->splineFollower) co_return;
  }
  follower->SetFollowSpeed(self->lastForwardSpeed);
  // Cleared after the speed is restored, so that Update's easing picks up from lastForwardSpeed.
  self->isPushedBack = false;
}

void PlayerMovementController::ClimaxBoostStart() {
  // Uses the push-back's handle, so starting the boost ends a push-back still running and one
  // routine at a time writes the speed.
  StopRoutine(pushBackRoutine_);
  pushBackRoutine_ = StartRoutine(ClimaxRoutine(Ref<PlayerMovementController>(this)), "PlayerClimaxBoost");
}

void PlayerMovementController::ClimaxBoostEnd() {
  StopRoutine(pushBackRoutine_);
  isPushedBack = false;
}

Routine PlayerMovementController::ClimaxRoutine(Ref<PlayerMovementController> self) {
  if (TimeController* time = TimeController::I()) time->ResetTime();
  // Stays set when the ramp is over, so the boosted speed holds until ClimaxBoostEnd clears it.
  self->isPushedBack = true;
  SplineFollower* follower = self->splineFollower.get();
  if (!follower) co_return;
  const float from = follower->followSpeed();
  const float dur = self->climaxSpeedChangeDuration;
  for (float t = 0.f; t < dur; t += Time::deltaTime()) {
    follower->SetFollowSpeed(Mathf::Lerp(from, self->climaxBoostSpeed, t / dur));
    co_await NextFrame{};
    if (!self || !self->splineFollower) co_return;
  }
}

void PlayerMovementController::StartLookAtTargetT() {
  // The late point is moved onto the precise one before the blend begins, so the turn does not
  // start toward a position left over from earlier.
  if (currentObjectsToBeLookedAt && currentObjectsToBeLookedAt->lateFollower && currentObjectsToBeLookedAt->preciseFollower)
    currentObjectsToBeLookedAt->lateFollower->SetPosition(currentObjectsToBeLookedAt->preciseFollower->position());
  targetBlend = 1.f;
}

void PlayerMovementController::ResetOffsetInDuration(float dur) {
  StopRoutine(resetOffsetRoutine_);
  resetOffsetRoutine_ = StartRoutine(ResetOffsetRoutine(Ref<PlayerMovementController>(this), dur), "PlayerResetOffset");
}

Routine PlayerMovementController::ResetOffsetRoutine(Ref<PlayerMovementController> self, float dur) {
  if (!self->splineFollower) co_return;
  const Vector2 from = self->splineFollower->motion.offset;
  const Vector2 to(0.f, self->firstOffsetY);
  for (float t = 0.f; t < dur; t += Time::deltaTime()) {
    self->splineFollower->motion.offset = Vector2::Lerp(from, to, t / dur);
    co_await WaitForEndOfFrame{};
    if (!self || !self->splineFollower) co_return;
  }
  // Lands exactly on the target, also when dur is 0 and the loop never runs.
  self->splineFollower->motion.offset = to;
}

void PlayerMovementController::TweenHeight(float y) {
  // Two tweens on the same local y would fight, so the earlier one ends first.
  heightTween_.Kill();
  if (playerTransform) heightTween_ = Tweens::LocalMoveY(playerTransform.get(), y, 0.5f);
}

void PlayerMovementController::ToInGame() { TweenHeight(inGameLocalY); }
void PlayerMovementController::ToEndGame() { TweenHeight(endGameLocalY); }

}  // namespace quiver
