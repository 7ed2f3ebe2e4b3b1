#pragma once
// The player's run on the level spline. Drives the spline follower: the forward speed eases to
// the target speed times the speed multiplier, the player bobs while running, turns toward a
// look point or a pitch offset, is pushed back on a soft loss and hands the speed to the climax
// boost. Nothing moves before InitFollower.
#include "core/feedback/TimeController.h"
#include "core/modules/EffectModulesContainer.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplineFollower.h"
#include "engine/time/Routine.h"
#include "engine/tween/TweenRef.h"
#include "game/runner/SpeedChanger.h"
#include "game/common/PlayerRig.h"

namespace quiver {

class ObjectsToBeLookedAt;

// The rig's splineFollower and lookTarget are this controller's.
class PlayerMovementController : public PlayerRig {
 public:
  // The scene's movement controller, or none (a bare PlayerRig is not one).
  static PlayerMovementController* I() { return dynamic_cast<PlayerMovementController*>(PlayerRig::I()); }

  engine::Ref<engine::Transform> cachedTransform;  // the player (this object when unset)
  engine::Ref<engine::Transform> playerTransform;  // the body whose local height changes

  // Speed (units a second along the spline).
  float stdSpeed = 1.6f;     // the standard run speed: the follower's speed at creation
  float targetSpeed = 1.6f;  // the follower's speed at creation
  float mlp = 1.f;           // product of the speed changers' multipliers
  float offsetSpeed = 0.f;   // added on top of the eased speed
  float defaultAccelerationPeriod = 0.1f;
  float accelerationPeriod = 0.1f;  // seconds of the speed smoothing
  float smoothSpeedDampSpeed = 0.f; // the smoothing's velocity

  // Hop (heights are the follower's motion offset y).
  float firstOffsetY = 0.f;  // the ground: the follower's height offset at creation
  float hoppingTargetOffsetY = 1.1f;
  engine::AnimationCurve hoppingCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  float hopDuration = 2.f;  // one rise and one fall

  // Look.
  float targetBlend = 0.f;  // wanted blend of the rotation key, 0 or 1
  float lookAtRotationBlendSpeed = 10.f;
  engine::Vector3 offsetRot;  // Euler degrees
  float xAndZOffsetRotationBlendSpeed = 14.f;
  engine::Quaternion targetXRot = engine::Quaternion::identity();
  engine::Ref<ObjectsToBeLookedAt> currentObjectsToBeLookedAt;

  // Push-back (enemies reuse the curve and the durations).
  bool isPushedBack = false;  // the per-frame speed easing is off while set
  float lastForwardSpeed = 0.f;
  float pushBackOverrideSpeed = -4.f;
  engine::AnimationCurve pushBackToStopCurve;    // 0..1 over the normalised push-back time
  float pushBackToStopDuration = 0.5f;           // seconds
  float stopToBeforeSpeedDelay = 0.5f;           // seconds standing still after a push-back
  engine::AnimationCurve stopToBeforeSpeedCurve;  // 0..1 over the normalised ramp back
  float stopToBeforeSpeedDuration = 0.5f;        // seconds
  EffectModulesContainer pushBackModules;  // run once at every push-back

  // Climax.
  float climaxBoostSpeed = 1.f;
  float climaxSpeedChangeDuration = 0.2f;

  float inGameLocalY = 0.f;
  float endGameLocalY = 0.f;
  TimeController::TimeChangeProperties levelEndTimeProperties;  // at the spline's end
  bool didInit = false;

  // Binds the run to the level spline, at its start, enabled, looking at the late look point.
  void InitFollower(engine::SplineComputer* computerToFollow) override;
  // targetSpeed = stdSpeed and hopping starts.
  void StartFollowLevelStart() { StartFollow(); }
  void StartFollow();
  // targetSpeed = 0 and hopping stops.
  void StopFollow();
  void SetTargetSpeed(float newTargetSpeed) { targetSpeed = newTargetSpeed; }
  void SetOffsetSpeed(float to) { offsetSpeed = to; }
  // Drops the speed changers' multiplier: runs at newBaseSpeed with mlp 1.
  void ChangeNetSpeed(float newBaseSpeed);
  // A listed changer multiplies mlp; mlp is always the product of the listed ones, so a changer of
  // 0 removed again leaves no NaN, and the smoothing is the last listed custom one's.
  void AddSpeedChanger(const SpeedChanger* changer);
  void RemoveSpeedChanger(const SpeedChanger* changer);
  std::vector<const SpeedChanger*> speedChangers;

  void StartHopping();
  void StopHopping();
  // Soft loss: backward at pushBackOverrideSpeed easing to a halt, a pause, then back to the
  // speed it had. Ignored while already pushed back.
  void PushBack();
  void ClimaxBoostStart();
  void ClimaxBoostEnd();

  void StartLookAtTargetT();
  void StopLookAtTargetT() { targetBlend = 0.f; }
  void SetTargetOffsetRot(engine::Vector3 newTargetOffsetRot) { offsetRot = newTargetOffsetRot; }
  void SetTargetOffsetRotX(float xTargetOffset) { offsetRot.x = xTargetOffset; }
  void SetTargetOffsetRotZ(float zTargetOffset) { offsetRot.z = zTargetOffset; }
  // Moves the motion offset linearly back to (0, firstOffsetY) over dur seconds.
  void ResetOffsetInDuration(float dur);
  void ToInGame();
  void ToEndGame();

  // The player's world position and forward axis.
  engine::Vector3 GetPosition() const { return Player()->position(); }
  engine::Vector3 GetForward() const { return Player()->forward(); }
  engine::Transform* GetPlayerTransform() const { return splineFollower ? splineFollower->transform() : Player(); }

 protected:
  // Takes the follower's speed and height as the standard ones.
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  engine::Transform* Player() const { return cachedTransform ? cachedTransform.get() : transform(); }
  float Height() const;
  void SetHeight(float y);
  void TweenHeight(float y);
  static engine::Routine HopRoutine(engine::Ref<PlayerMovementController> self);
  static engine::Routine StopHopRoutine(engine::Ref<PlayerMovementController> self);
  static engine::Routine PushBackRoutine(engine::Ref<PlayerMovementController> self);
  static engine::Routine ClimaxRoutine(engine::Ref<PlayerMovementController> self);
  static engine::Routine ResetOffsetRoutine(engine::Ref<PlayerMovementController> self, float dur);

  engine::RoutineHandle hopRoutine_;
  engine::RoutineHandle stopHopRoutine_;
  engine::RoutineHandle pushBackRoutine_;
  engine::RoutineHandle resetOffsetRoutine_;
  engine::EventConnection endReached_ = 0;
  engine::Ref<engine::SplineFollower> endReachedFollower_;
  engine::TweenRef heightTween_;
  void ApplySpeedChangers();
};

}  // namespace quiver
