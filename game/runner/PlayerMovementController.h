#pragma once
// The player's run on the level spline. Only what the enemies read is here so far (the player's
// pose and the push-back tuning they share) and the hand-over of the level spline to its
// follower; steering, speed and hopping come with the run.
#include "core/base/Singleton.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplineFollower.h"
#include "engine/scene/Transform.h"

namespace quiver {

class PlayerMovementController : public Singleton<PlayerMovementController> {
 public:
  engine::AnimationCurve pushBackToStopCurve;    // 0..1 over the normalised push-back time
  float pushBackToStopDuration = 0.5f;           // seconds
  float stopToBeforeSpeedDelay = 0.5f;           // seconds standing still after a push-back
  engine::AnimationCurve stopToBeforeSpeedCurve;  // 0..1 over the normalised ramp back
  float stopToBeforeSpeedDuration = 0.5f;        // seconds
  engine::Ref<engine::SplineFollower> splineFollower;  // moves the player along the level spline
  engine::Ref<engine::Transform> lookTarget;           // what the camera and the gates look at

  // Puts the follower on `computerToFollow`, enabled, at the spline's start.
  void InitFollower(engine::SplineComputer* computerToFollow) {
    engine::SplineFollower* follower = splineFollower.get();
    if (!follower) return;
    follower->SetSpline(computerToFollow);
    follower->SetEnabled(true);
    follower->Restart(0.0);
  }

  // The player's world position and forward axis.
  engine::Vector3 GetPosition() const { return transform()->position(); }
  engine::Vector3 GetForward() const { return transform()->forward(); }
};

}  // namespace quiver
