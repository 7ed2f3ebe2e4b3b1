#pragma once
#include "engine/math/Mathf.h"

namespace engine {

// A spring towards a joint's target. positionSpring: force (or torque) per unit (per radian) of
// error; positionDamper: force per unit of speed. maximumForce caps the spring's pull (recorded;
// the solver clamps by its own stability limit).
struct JointDrive {
  float positionSpring = 0.f;
  float positionDamper = 0.f;
  float maximumForce = Mathf::Infinity;
};

// A limit of a joint axis: distance (linear) or degrees (angular).
struct SoftJointLimit {
  float limit = 0.f;
};

}  // namespace engine
