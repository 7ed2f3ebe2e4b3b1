#pragma once
// The player's one finger. By game state it steers the run sideways (Runner), or in the shooting
// phase (FPS) drags a screen crosshair that turns the camera holder or drives a virtual joystick.
// Holding the finger makes every bow of the line-up draw; lifting it stops them. It also keeps the
// shoot-mode flags that power-ups set and the shooting tuning that the bows and arrows read.
#include <cstdint>

#include "core/base/Singleton.h"
#include "engine/input/Touch.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace quiver {

class BumpGeneric;

class PlayerShooter : public Singleton<PlayerShooter> {
 public:
  // Flags; combine with FlagsHelper.
  enum class ShootMode : int32_t { Default = 0, BigBullets = 1, FireBullets = 2, IceBullets = 4 };

  // Aim and camera.
  engine::Ref<engine::Transform> camHolder;   // the shooting-phase camera hangs from it
  engine::Ref<engine::Transform> camHolderB;  // where the arrow-follow camera returns to
  engine::Ref<engine::Transform> crosshairT;  // screen pixels
  float crosshairMoveSpeed = 10.f;            // pixels per unit of the finger's scaled movement
  float aimDistance = 100.f;                  // world distance along the crosshair ray
  float crosshairClampMargin = 60.f;          // pixels kept free at each screen edge
  float camRotSpeedHorizontal = 5.f;          // degrees a second at the curve's top
  engine::AnimationCurve camRotSpeedCurveHorizontal = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  float camRotSpeedVertical = 7.f;
  engine::AnimationCurve camRotSpeedCurveVertical = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  float camLocalRotRangeHorizontal = 60.f;  // degrees of the holder's yaw either way
  float camLocalRotRangeVertical = 45.f;    // degrees of its pitch either way
  bool camRotActive = true;                 // false eases the holder back to no rotation
  engine::Ref<BumpGeneric> crosshairBump;   // bumped on every shot

  // Runner swerve: the middle swerveRange of the screen width maps onto swerveXOffsetRange (the
  // player's lateral offset at the left and right ends); the offset closes swerveSpeed x frame
  // time of the gap each frame.
  float swerveRange = 0.8f;
  float swerveSpeed = 6.f;
  engine::Vector2 swerveXOffsetRange{-2.f, 2.f};

  // Shooting-phase joystick.
  bool isForwardMovementSideSwerveActive = false;  // the finger drives the joystick, not the crosshair
  float joystickWidthPercentage = 3.f;             // radius in percent of the screen width
  bool isJoystick = true;                          // offset from the centre (else per-frame movement)
  engine::Vector2 speedOffsetRange{-2.f, 2.f};     // forward speed offset at no push and full push up
  float xOffsetRange = 3.f;                        // bound of the lateral offset
  float xOffsetSpeed = 5.f;                        // lateral offset a held frame at full push

  // Movement stops (see StartPressing / StopPressing).
  bool stopOnPressing = false;
  bool stopOnNotPressing = false;
  bool stopAlwaysActive = false;
  bool stopAlways = false;

  // Tuning shared with the bows and arrows.
  engine::Vector2 minMaxFireRateCooldownRangeGlobal{0.6f, 0.1f};
  engine::AnimationCurve fireRateIncreaseCurveGlobal = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  engine::Vector2 globalForceMlp{1.f, 1.f};
  engine::Vector2 globalUnpinMlp{1.f, 1.f};
  float bigBulletScaleMultiplier = 1.5f;
  float bigBulletDamageMultiplier = 1.5f;
  float bigBulletForceMultiplier = 1.5f;
  float bigBulletUnpinMultiplier = 1.5f;
  float bigBulletMomentumMultiplier = 1.5f;
  float fireBulletDamageMultiplier = 1.5f;
  float fireBulletForceMultiplier = 1.5f;
  float fireBulletUnpinMultiplier = 1.5f;
  float fireBulletMomentumMultiplier = 1.5f;
  bool multipleBossActive = false;  // the shooting phase is a multiple-boss encounter

  ShootMode CurrentShootMode = ShootMode::Default;  // reset only by the scene reload
  bool IsPressing = false;
  engine::Vector2 joystickCenter;
  bool tPressed = false;  // the developer key T was pressed

  // The screen is read at every use, so a rotation or resize never leaves stale bounds.
  float width() const;
  float height() const;
  float joystickRadius() const { return width() * joystickWidthPercentage / 100.f; }

  // The first-finger relay's events.
  void OnFingerDown(const engine::Touch& finger);
  void OnFingerSet(const engine::Touch& finger);
  void OnFingerUp(const engine::Touch& finger);
  void StartPressing();
  void StopPressing();
  // The ray from the main camera through the crosshair; a forward ray from the origin without one.
  engine::Ray GetRayFromCrosshair() const;

  void BigBullets();
  void FireBullets();
  void IceBullets();

  // globalForceMlp.x + (y - x) x p, p the lead bow's fire-rate percentage clamped to 0..1 (0
  // without a bow).
  float GetForceMlp() const;
  float GetUnpinMlp() const;
  // Bumps the crosshair.
  void SuccessfulShot();

  // One swerve step toward the lateral offset under the finger's screen x (pixels).
  void Swerve(float fingerX);
  // Keeps the joystick centre within joystickRadius of the finger.
  void DragJoystickCenter(engine::Vector2 fingerPos);
  // The crosshair moves by the finger's scaled movement and turns the camera holder.
  void CrosshairStep(engine::Vector2 scaledDelta);
  // The joystick sets the forward speed offset and moves the player sideways.
  void JoystickStep(const engine::Touch& finger);

 protected:
  void Start() override;
  void Update() override;

 private:
  float FireRateShare() const;
  void ResumeRun();
  void Subscribe();
  bool subscribed_ = false;
};

}  // namespace quiver
