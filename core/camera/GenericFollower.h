#pragma once
// Follows a transform with offsets, per-axis constraints, optional smoothing and an optional local
// frame, at the update points set in `updateType`. Without a target it keeps its pose.
#include "core/camera/AxisConstraintSettings.h"
#include "core/camera/FollowerUpdateTypes.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/time/Routine.h"

namespace quiver {

class GenericFollower : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> followTarget;
  bool smoothFollow = false;
  float moveLerpSpeed = 6.f;
  float rotateLerpSpeed = 6.f;
  FollowerUpdateTypes updateType = static_cast<FollowerUpdateTypes>(0);
  // When set, positions are worked out in this transform's frame (smooth following only).
  engine::Ref<engine::Transform> localSpace;
  bool dontFollowRotation = false;
  bool xConstraintsEnabled = false;
  AxisConstraintSettings xConstraints;
  bool yConstraintsEnabled = false;
  AxisConstraintSettings yConstraints;
  bool zConstraintsEnabled = false;
  AxisConstraintSettings zConstraints;
  engine::Vector3 posOffset;
  engine::Quaternion rotOffset = engine::Quaternion::identity();

  // Sets the target; with setFast (and a target) snaps onto it at once.
  void SetFollowTarget(engine::Transform* t, bool setFast);
  // Keeps the current pose relative to t as the offsets, then SetFollowTarget.
  void SetFollowTargetWithOffset(engine::Transform* t, bool setFast);
  engine::Transform* GetFollowTarget() const { return followTarget.get(); }

  // One update by dt seconds (the update points call it).
  void UpdateFollower(float dt);
  // How many updates have run (for checking the update points).
  int updateCount() const { return updateCount_; }

 protected:
  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;

 private:
  bool AxisHeld(int axis) const;
  float AxisMultiplier(int axis) const;
  static engine::Routine LateFixedLoop(engine::Ref<GenericFollower> self);
  engine::RoutineHandle lateFixedRoutine_;
  int updateCount_ = 0;
};

}  // namespace quiver
