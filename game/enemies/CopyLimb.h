/*
 * Remembers the limb's local rotation at start, then in each physics step gives the joint the turn
 * between that pose and the present one.
 */
#pragma once
// Developer tool: makes its joint follow the rotation of another limb.
#include "engine/math/Quaternion.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace quiver {

class CopyLimb : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> targetLimb;
  engine::Ref<engine::ConfigurableJoint> joint;
  engine::Quaternion targetInitialRotation = engine::Quaternion::identity();

 protected:
  void Start() override {
    if (!joint) joint = engine::Ref<engine::ConfigurableJoint>(GetComponent<engine::ConfigurableJoint>());
    if (targetLimb) targetInitialRotation = targetLimb->localRotation();
  }
  void FixedUpdate() override {
    // Inverse(now) * initial is identity while the limb keeps its starting pose, so the joint then
    // gets no turn.
    if (joint && targetLimb)
      joint->SetTargetRotation(engine::Quaternion::Inverse(targetLimb->localRotation()) * targetInitialRotation);
  }
};

}  // namespace quiver
