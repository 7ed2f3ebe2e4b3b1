/*
 * Turns finger input into steering, gun state and camera aim. The finger callbacks branch on the
 * runner state: a held finger swerves the player in the Runner state, and in FPS it moves either
 * the crosshair and camera or the speed and sideways offsets, while GunChanger is told when to
 * press, aim and stop. Movement results land on PlayerMovementController and its spline follower,
 * and a missing one skips that step. Update retries the subscription until the input relay exists
 * and handles a developer key that switches the FPS controls.
 */
#include "game/runner/PlayerShooter.h"

#include "core/base/FlagsHelper.h"
#include "core/mechanics/BumpGeneric.h"
#include "core/ui/InputController.h"
#include "engine/input/DeveloperKeys.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "game/runner/GunChanger.h"
#include "game/runner/PlayerGun.h"
#include "game/runner/PlayerMovementController.h"
#include "game/runner/RunnerState.h"

using namespace engine;

namespace quiver {

namespace {

// Brings an angle into -180..180 so it can be compared with limits on both sides of zero: 350
// becomes -10.
float Signed180(float angle) {
  while (angle < -180.f) angle += 360.f;
  while (angle > 180.f) angle -= 360.f;
  return angle;
}

SplineFollower* Follower() {
  PlayerMovementController* player = PlayerMovementController::I();
  return player ? player->splineFollower.get() : nullptr;
}

// (v - lo) / span mapped to -1..1; a degenerate span (a screen narrower than its margins) is the centre.
float Centred(float v, float lo, float span) { return span > 0.f ? (v - lo) / span * 2.f - 1.f : 0.f; }

}  // namespace

float PlayerShooter::width() const { return static_cast<float>(Screen::width()); }
float PlayerShooter::height() const { return static_cast<float>(Screen::height()); }

void PlayerShooter::Start() { Subscribe(); }

// The relay may appear after the shooter; the first frame that finds it subscribes.
void PlayerShooter::Subscribe() {
  if (subscribed_) return;
  if (InputController* input = InputController::I()) {
    // Update calls this every frame, so the flag keeps the callbacks from being added again.
    subscribed_ = true;
    input->onFingerDown.Add(this, [this](const Touch& f) { OnFingerDown(f); });
    input->onFingerSet.Add(this, [this](const Touch& f) { OnFingerSet(f); });
    input->onFingerUp.Add(this, [this](const Touch& f) { OnFingerUp(f); });
  }
}

void PlayerShooter::OnFingerDown(const Touch& finger) {
  if (!runner::InRunOrFPS()) {
    IsPressing = false;
    if (GunChanger* changer = GunChanger::I()) changer->StopPressing();
    return;
  }
  StartPressing();
  // JoystickStep measures its offset from here until DragJoystickCenter moves the point.
  joystickCenter = finger.position;
}

void PlayerShooter::OnFingerSet(const Touch& finger) {
  GunChanger* changer = GunChanger::I();
  if (runner::InState(runner::State::Runner)) {
    Swerve(finger.position.x);
    if (changer) changer->Aim();
  } else if (runner::InState(runner::State::FPS)) {
    // The centre is dragged before the step is measured, so JoystickStep sees an offset no longer
    // than the radius.
    DragJoystickCenter(finger.position);
    if (!isForwardMovementSideSwerveActive)
      CrosshairStep(finger.deltaPosition);
    else
      JoystickStep(finger);
    if (changer) changer->Aim();
  } else {
    IsPressing = false;
    if (changer) changer->StopPressing();
  }
}

void PlayerShooter::OnFingerUp(const Touch&) {
  if (runner::InRunOrFPS()) StopPressing();
}

void PlayerShooter::ResumeRun() {
  if (PlayerMovementController* player = PlayerMovementController::I()) {
    player->targetSpeed = player->stdSpeed;
    player->StartHopping();
  }
}

void PlayerShooter::StartPressing() {
  IsPressing = true;
  if (GunChanger* changer = GunChanger::I()) changer->StartPressing();
  PlayerMovementController* player = PlayerMovementController::I();
  if ((stopOnPressing || stopAlways) && player) player->StopFollow();
  if (stopOnNotPressing) ResumeRun();
}

void PlayerShooter::StopPressing() {
  IsPressing = false;
  if (GunChanger* changer = GunChanger::I()) changer->StopPressing();
  if (stopOnPressing) ResumeRun();
  PlayerMovementController* player = PlayerMovementController::I();
  // The halt comes after ResumeRun, so stopAlways still holds the player in place when
  // stopOnPressing is set too.
  if ((stopOnNotPressing || stopAlways) && player) player->StopFollow();
}

void PlayerShooter::Swerve(float fingerX) {
  SplineFollower* follower = Follower();
  if (!follower) return;
  const float w = width();
  // The usable band is centred on the screen. At width 1000 and swerveRange 0.8 it runs from 100
  // to 900, so a finger at 300 gives t 0.25, which an offset range of -2 to 2 turns into -1.
  const float span = w * swerveRange;
  // A zero span (no screen width or no range) steers to the middle rather than to a NaN.
  const float t = span > 0.f ? Mathf::Clamp01((fingerX - w * (1.f - swerveRange) / 2.f) / span) : 0.5f;
  const float target = swerveXOffsetRange.x + (swerveXOffsetRange.y - swerveXOffsetRange.x) * t;
  const float k = Mathf::Clamp01(swerveSpeed * Time::deltaTime());
  follower->motion.offset.x += (target - follower->motion.offset.x) * k;
}

void PlayerShooter::DragJoystickCenter(Vector2 fingerPos) {
  const Vector2 d = fingerPos - joystickCenter;
  const float r = joystickRadius();
  const float len = d.magnitude();
  if (len <= r) return;
  const Vector2 dir = len <= 0.00001f ? Vector2::zero() : d / len;
  // Pulls the centre along so the finger sits on the rim: with radius 100 and the centre at 0, a
  // finger at 150 moves the centre to 50.
  joystickCenter = fingerPos - dir * r;
}

void PlayerShooter::CrosshairStep(Vector2 scaledDelta) {
  const float m = crosshairClampMargin, w = width(), h = height();
  if (crosshairT) {
    Vector3 p = crosshairT->position();
    // On a screen narrower than both margins, w - m falls below m, and the max keeps the clamp's
    // range from inverting.
    p.x = Mathf::Clamp(p.x + scaledDelta.x * crosshairMoveSpeed, m, std::max(m, w - m));
    p.y = Mathf::Clamp(p.y + scaledDelta.y * crosshairMoveSpeed, m, std::max(m, h - m));
    crosshairT->SetPosition(p);
  }
  if (!camHolder) return;
  const float dt = Time::deltaTime();
  // With camera rotation off, the holder eases back to its neutral rotation, so an earlier turn
  // fades out.
  if (!camRotActive) {
    camHolder->SetLocalRotation(Quaternion::Slerp(camHolder->localRotation(), Quaternion::identity(),
                                                  Mathf::Clamp01(dt * 10.f)));
    return;
  }
  const Vector3 at = crosshairT ? crosshairT->position() : Vector3(w / 2.f, h / 2.f, 0.f);
  const float hx = Centred(at.x, m, w - 2.f * m);
  const float vy = Centred(at.y, m, h - 2.f * m);
  auto speed = [](float v, float max, const AnimationCurve& curve) {
    // The curve is read with the size of v and the sign is put back outside it: a v of -0.5 with
    // max 90 and a linear curve gives -45.
    return v < 0.f ? -max * Mathf::Clamp01(curve.Evaluate(-v)) : max * Mathf::Clamp01(curve.Evaluate(v));
  };
  float sh = speed(hx, camRotSpeedHorizontal, camRotSpeedCurveHorizontal);
  float sv = speed(vy, camRotSpeedVertical, camRotSpeedCurveVertical);
  const Vector3 euler = camHolder->localEulerAngles();
  const float yaw = Signed180(euler.y), pitch = Signed180(euler.x);
  // A speed is dropped only when it points further out, so a camera at its limit can still turn
  // back. At a limit of 30 and yaw 30, a positive sh becomes 0 and a negative one passes.
  if ((sh > 0.f && yaw >= camLocalRotRangeHorizontal) || (sh < 0.f && yaw <= -camLocalRotRangeHorizontal)) sh = 0.f;
  if ((sv < 0.f && pitch <= -camLocalRotRangeVertical) || (sv > 0.f && pitch >= camLocalRotRangeVertical)) sv = 0.f;
  Quaternion q = camHolder->localRotation() * Quaternion::AngleAxis(sh * dt, Vector3::up()) *
                 Quaternion::AngleAxis(sv * dt, Vector3::right());
  camHolder->SetLocalRotation(q);
  const Vector3 e = camHolder->localEulerAngles();
  // Both turns are about the holder's own axes, which together build up roll, so z is cleared
  // after each step.
  camHolder->SetLocalEulerAngles(Vector3(e.x, e.y, 0.f));
}

void PlayerShooter::JoystickStep(const Touch& finger) {
  const Vector2 o = finger.position - joystickCenter;
  const float r = joystickRadius();
  float hx = 0.f, vy = 0.f;
  // Joystick mode uses the offset as a share of the radius, while the other mode takes the
  // finger's raw movement, which has no such bound.
  if (isJoystick) {
    hx = r > 0.f ? o.x / r : 0.f;
    vy = r > 0.f ? o.y / r : 0.f;
  } else {
    hx = finger.deltaPosition.x;
    vy = finger.deltaPosition.y;
  }
  PlayerMovementController* player = PlayerMovementController::I();
  // A negative vy clamps to 0 and gives the lower offset; with a range of 1 to 3, a vy of 0.5
  // gives 2.
  if (player) player->offsetSpeed = speedOffsetRange.x + (speedOffsetRange.y - speedOffsetRange.x) * Mathf::Clamp01(vy);
  if (SplineFollower* follower = Follower())
    // One step per held frame, not scaled by the frame time.
    follower->motion.offset.x = Mathf::Clamp(follower->motion.offset.x + hx * xOffsetSpeed, -xOffsetRange, xOffsetRange);
}

Ray PlayerShooter::GetRayFromCrosshair() const {
  Camera* cam = Camera::main();
  // Callers still get a usable ray without a main camera, but it ignores the crosshair.
  if (!cam) return Ray(Vector3::zero(), Vector3::forward());
  const Vector3 at = crosshairT ? crosshairT->position() : Vector3(width() / 2.f, height() / 2.f, 0.f);
  return cam->ScreenPointToRay(Vector3(at.x, at.y, 0.f));
}

void PlayerShooter::BigBullets() { FlagsHelper::Set(CurrentShootMode, ShootMode::BigBullets); }
void PlayerShooter::FireBullets() { FlagsHelper::Set(CurrentShootMode, ShootMode::FireBullets); }
void PlayerShooter::IceBullets() { FlagsHelper::Set(CurrentShootMode, ShootMode::IceBullets); }

float PlayerShooter::FireRateShare() const {
  GunChanger* changer = GunChanger::I();
  // The first gun in the list stands for all of them. Without it the share is 0, so both
  // multipliers take their x value; with a range of 1 to 2, a share of 0.25 gives 1.25.
  if (!changer || changer->guns.empty() || !changer->guns.front()) return 0.f;
  return Mathf::Clamp01(changer->guns.front()->GetCurrentFireRatePercentage());
}

float PlayerShooter::GetForceMlp() const {
  return globalForceMlp.x + (globalForceMlp.y - globalForceMlp.x) * FireRateShare();
}

float PlayerShooter::GetUnpinMlp() const {
  return globalUnpinMlp.x + (globalUnpinMlp.y - globalUnpinMlp.x) * FireRateShare();
}

void PlayerShooter::SuccessfulShot() {
  if (crosshairBump) crosshairBump->BumpObj();
}

void PlayerShooter::Update() {
  Subscribe();
  // The branch clears the flag it tests, so a second press does nothing unless the flag is set
  // again.
  if (isForwardMovementSideSwerveActive && DeveloperKeys::GetKeyDown(KeyCode::T)) {
    isForwardMovementSideSwerveActive = false;
    tPressed = true;
    stopOnPressing = stopOnNotPressing = false;
    PlayerMovementController* player = PlayerMovementController::I();
    // JoystickStep is not called after the switch, so its last speed offset would otherwise stay
    // in force.
    if (player) player->offsetSpeed = 0.f;
    if (stopAlwaysActive) {
      stopAlways = true;
      if (player) player->StopFollow();
    } else {
      ResumeRun();
    }
    camRotActive = true;
  }
  // Eases out the sideways offset that is left over, closing a tenth of the gap in a frame of 1/60
  // s.
  if (tPressed)
    if (SplineFollower* follower = Follower())
      follower->motion.offset.x += (0.f - follower->motion.offset.x) * Mathf::Clamp01(6.f * Time::deltaTime());
}

}  // namespace quiver
