#pragma once
// The finger's steering and aiming. Here so far: the shoot-mode flags, the bullet multipliers and
// the fire-rate tuning shared by every bow; steering, aiming and the finger relay come with the run.
#include <cstdint>

#include "core/base/Singleton.h"
#include "engine/math/AnimationCurve.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"

namespace quiver {

class BumpGeneric;

class PlayerShooter : public Singleton<PlayerShooter> {
 public:
  // Flags; combine with FlagsHelper.
  enum class ShootMode : int32_t { Default = 0, BigBullets = 1, FireBullets = 2, IceBullets = 4 };

  ShootMode CurrentShootMode = ShootMode::Default;  // reset only by the scene reload

  float bigBulletDamageMultiplier = 1.5f;    // integer damage in BigBullets mode
  float bigBulletForceMultiplier = 1.5f;     // force in BigBullets mode
  float bigBulletUnpinMultiplier = 1.5f;     // unpin in BigBullets mode
  float bigBulletMomentumMultiplier = 1.5f;  // momentum in BigBullets mode
  float bigBulletScaleMultiplier = 1.5f;     // arrow scale in BigBullets mode
  float fireBulletDamageMultiplier = 1.5f;   // integer damage of an entry tagged Fire
  float fireBulletForceMultiplier = 1.5f;    // force of an entry tagged Fire
  float fireBulletUnpinMultiplier = 1.5f;    // unpin of an entry tagged Fire
  float fireBulletMomentumMultiplier = 1.5f; // momentum of an entry tagged Fire
  // Force and unpin scale from the lowest (x) to the highest (y) fire rate; set on the scene object.
  engine::Vector2 globalForceMlp;
  engine::Vector2 globalUnpinMlp;

  // Fire-rate level (0..1) of a bow -> fire-rate percentage (0..1) of its cooldown range.
  engine::AnimationCurve fireRateIncreaseCurveGlobal = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  // Cooldown seconds at the bottom (x) and top (y) of the curve; bows copy it at every equip.
  engine::Vector2 minMaxFireRateCooldownRangeGlobal{0.6f, 0.1f};
  // Runner swerve: the middle swerveRange of the screen width maps onto swerveXOffsetRange (the
  // player's lateral offset at the left and right ends); the offset closes swerveSpeed x frame
  // time of the gap each frame.
  float swerveRange = 0.8f;
  float swerveSpeed = 6.f;
  engine::Vector2 swerveXOffsetRange;  // set on the scene object
  float width = 0.f;                   // screen width in pixels, read at start
  bool multipleBossActive = false;       // the shooting phase against the multiple-arrow boss
  engine::Ref<BumpGeneric> crosshairBump;  // bumped on every shot

  // globalForceMlp.x + (y - x) x p, p the first bow's fire-rate percentage clamped to 0..1
  // (0 without a bow).
  float GetForceMlp() const;
  // The same with globalUnpinMlp.
  float GetUnpinMlp() const;
  // Bumps the crosshair.
  void SuccessfulShot();
  // One swerve step toward the lateral offset under the finger's screen x (pixels); the target
  // never leaves swerveXOffsetRange.
  void Swerve(float fingerX);
  // Every frame the finger is down: swerves in the run.
  void OnFingerSet(const engine::Touch& finger);

 protected:
  // Reads the screen width and listens to the first-finger relay.
  void Start() override;

 private:
  float FireRateShare() const;
};

}  // namespace quiver
