#pragma once
// One muscle of a puppet: a rigid body on a bone, jointed to its parent muscle's body, driven
// towards the bone's target pose.
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/puppet/MuscleGroup.h"
#include "engine/scene/Ref.h"

namespace engine {

struct Muscle {
  std::string name;
  int index = 0;         // stable for the puppet's life, also after a disconnect
  int bone = -1;         // bone of the target skeleton
  int parent = -1;       // parent muscle, -1 for the root muscle
  std::vector<int> children;  // immediate children
  MuscleGroup group = MuscleGroup::Hips;
  Ref<Rigidbody> rigidbody;
  Ref<Collider> collider;
  Ref<ConfigurableJoint> joint;  // to the parent muscle's body; null for the root muscle

  // Weights set by the user (0..1), multiplied with the puppet's.
  float pinWeight = 1.f;
  float muscleWeight = 1.f;
  // Lowered by hits, restored by the balance behaviour (0..1).
  float pinWeightMlp = 1.f;
  float muscleWeightMlp = 1.f;

  bool isDisconnected = false;  // cut off the puppet (severed or removed)
  bool isRemoved = false;       // removed: never reconnected

  // Stops the body: velocity and angular velocity 0.
  void ClearVelocities() const {
    if (!rigidbody) return;
    rigidbody->SetVelocity(Vector3::zero());
    rigidbody->SetAngularVelocity(Vector3::zero());
  }
};

}  // namespace engine
