#pragma once
// Reports an interaction body's position and direction of motion, beside the body.
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace quiver {

class InteractionBodyHelper : public engine::Behaviour {
 public:
  engine::Ref<engine::Rigidbody> interactionRb;
  engine::Vector3 lastPos;    // the rigid body's position at the previous frame
  engine::Vector3 customVel;  // measured from frame to frame (units per scaled second)

  // Takes the rigid body of the same object.
  void Initialize();
  engine::Rigidbody* GetInteractionRb() const { return interactionRb.get(); }
  // The rigid body's transform position; zero without a rigid body.
  engine::Vector3 GetInteractablePosition() const;
  // No rigid body: forward. Kinematic: the measured velocity as it is (not normalised).
  // Otherwise the body's velocity normalised, forward when that is zero.
  engine::Vector3 GetInteractableVelocityDirection() const;

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace quiver
