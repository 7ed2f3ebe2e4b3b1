#pragma once
// The parts of the player that the level places and listens to. The run's movement controller
// (PlayerMovementController, game/runner) is the scene's rig; the level (game/levels) sits below
// the run and finds the player here.
#include "core/base/Singleton.h"
#include "engine/scene/Ref.h"

namespace engine {
class SplineComputer;
class SplineFollower;
class Transform;
}  // namespace engine

namespace quiver {

class PlayerRig : public Singleton<PlayerRig> {
 public:
  engine::Ref<engine::SplineFollower> splineFollower;  // moves the player along the level spline
  engine::Ref<engine::Transform> lookTarget;           // what the camera and the gates look at

  // Binds the run to the level spline; the level calls it once the spline is built.
  virtual void InitFollower(engine::SplineComputer* computerToFollow) { (void)computerToFollow; }
};

}  // namespace quiver
