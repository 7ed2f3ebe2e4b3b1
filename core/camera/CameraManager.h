#pragma once
// The camera rig: a parent (`camParent`, position and overall rotation) and a child (`camChild`,
// turned to look at something), driven by a base follower that the body follows and a look
// follower that it looks at. Phases: following; a timed move (no following until one frame after
// the move ends); locked (`Lock`: the rig sits on the last move's target, whatever else is set).
#include <map>

#include "core/base/Singleton.h"
#include "core/camera/CameraBaseTargetHolder.h"
#include "core/camera/CameraBaseTargetType.h"
#include "core/camera/CameraLookTargetHolder.h"
#include "core/camera/CameraLookTargetType.h"
#include "core/camera/FollowerUpdateTypes.h"
#include "core/camera/GenericFollower.h"
#include "core/base/CustomDelegate.h"
#include "engine/render/Camera.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/time/Routine.h"

namespace quiver {

class CameraManager : public Singleton<CameraManager> {
 public:
  engine::Ref<engine::Camera> globalCam;
  engine::Ref<engine::Transform> camParent;
  engine::Ref<engine::Transform> camChild;
  bool smoothFollow = false;
  float moveSpeed = 6.f;
  float rotateSpeed = 6.f;  // degrees per second
  // Per axis, how far the rig turns from the base follower's rotation towards looking at the
  // look follower; used clamped to [0, 1].
  float lookAtValueX = 0.f;
  float lookAtValueY = 0.f;
  float lookAtValueZ = 0.f;
  // Where the rig sits between the base follower (0) and the look follower (1); clamped.
  float zoomValue = 0.f;
  float speedChangerMoveSpeed = 4.f;
  float speedChangerToMoveSpeedDuration = 0.6f;  // seconds
  float noLookAtMaxZoom = 40.f;
  FollowerUpdateTypes updateType = static_cast<FollowerUpdateTypes>(0);
  FollowerUpdateTypes startType = static_cast<FollowerUpdateTypes>(0);  // updateType when first active
  engine::Ref<GenericFollower> cameraBaseFollower;
  engine::Ref<GenericFollower> cameraLookFollower;
  engine::Ref<CameraBaseTargetHolder> defaultBaseHolder;
  engine::Ref<CameraLookTargetHolder> defaultLookHolder;
  std::map<CameraBaseTargetType, engine::Ref<CameraBaseTargetHolder>> cameraBaseTargetTypeToHolders;
  std::map<CameraLookTargetType, engine::Ref<CameraLookTargetHolder>> cameraLookTargetTypeToHolders;
  engine::Ref<engine::Transform> lastTarget;  // the last timed move's target; copied while locked
  bool canUpdateCam = true;                   // false while a timed move runs
  bool speedChangerActive = false;            // set by the runner while a speed changer is on

  bool Lock() const { return lock_; }
  void SetLock(bool value) { lock_ = value; }

  // The base follower follows `target` (snapping when fast); a target's object is deactivated and
  // reactivated at once, which restarts whatever it runs when it becomes active.
  void SetBaseTarget(engine::Transform* target, bool fast);
  // The base follower follows the holder's baseTarget, then the holder is activated. A type
  // without a holder does nothing.
  void SetBaseTarget(CameraBaseTargetType targetType, bool fast);
  void SetLookTarget(CameraLookTargetType targetType, bool fast);
  void SetLookTarget(engine::Transform* target, bool fast);
  void SetBaseAndLookFast(CameraBaseTargetHolder* bHolder, CameraLookTargetHolder* lHolder);
  void AddBaseTargetHolder(CameraBaseTargetHolder* holder);
  void AddLookTargetHolder(CameraLookTargetHolder* holder);

  // Moves camParent onto t over d scaled seconds, then calls onComplete and resumes following at
  // the end of the next frame. d <= 0: onComplete runs inside the call. onComplete may start the
  // next move.
  void GoToTransformInDuration(engine::Transform* t, float d, CustomDelegate onComplete = {});
  // Stops a running timed move where it is (its onComplete never runs) and lets the rig follow.
  void KillAll();
  // After a speed changer ends: moveSpeed drops to speedChangerMoveSpeed and eases back over
  // speedChangerToMoveSpeedDuration. A restart during an easing keeps the speed from before the
  // first one, so the easing never ends on a half-restored value.
  void ToMoveSpeed();
  // The base follower's smoothing speed jumps to newSpeed and eases back over duration, in
  // physics steps; a restart during an easing keeps the speed from before the first one.
  void SetBaseFollowerLerpSpeedInstant(float newSpeed, float duration);
  // moveSpeed = newMoveSpeed for changeDuration scaled seconds. Overlapping changes restore the
  // speed from before the first of them, when the last one ends.
  void ChangeMoveSpeedForADuration(float newMoveSpeed, float changeDuration);

  void SetGlobalCamActive(bool to);
  void SetCameraTransform(engine::Transform* t);

  float GetMoveSpeed() const { return moveSpeed; }
  float GetRotateSpeed() const { return rotateSpeed; }
  float GetLookAtValueX() const { return lookAtValueX; }
  float GetLookAtValueY() const { return lookAtValueY; }
  float GetLookAtValueZ() const { return lookAtValueZ; }
  void ChangeMoveSpeed(float v) { moveSpeed = v; }
  void ChangeRotateSpeed(float v) { rotateSpeed = v; }
  void ChangeLookAtValueX(float v) { lookAtValueX = v; }
  void ChangeLookAtValueY(float v) { lookAtValueY = v; }
  void ChangeLookAtValueZ(float v) { lookAtValueZ = v; }

  // One rig update by dt seconds (the update points call it).
  void UpdateCamera(float dt);

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;

 private:
  static engine::Routine TimedMove(engine::Ref<CameraManager> self, engine::Ref<engine::Transform> t, float d,
                                   CustomDelegate onComplete, uint64_t moveId);
  static engine::Routine MoveSpeedEasing(engine::Ref<CameraManager> self, float remembered);
  static engine::Routine BaseSpeedEasing(engine::Ref<CameraManager> self, float newSpeed, float duration,
                                         float remembered);
  void RestoreMoveSpeed();

  bool lock_ = false;
  engine::RoutineHandle timedMoveRoutine_;
  uint64_t timedMoveId_ = 0;
  engine::RoutineHandle moveSpeedRoutine_;
  float moveSpeedRemembered_ = 0.f;
  engine::RoutineHandle baseSpeedRoutine_;
  float baseSpeedRemembered_ = 0.f;
  engine::RoutineHandle tempSpeedRestore_;
  bool tempSpeedOnHost_ = false;
  float tempSpeedRemembered_ = 0.f;
};

}  // namespace quiver
