/*
 * Drives a six-axis Bullet spring constraint from stored motions, limits, drives and targets.
 * Indices 0 to 2 are the linear axes and 3 to 5 the angular ones. Changing the secondary axis
 * rebuilds the joint, because its frames depend on it; the other setters go through Reapply, which
 * calls ApplyParameters on the existing constraint and leaves the rest pose alone.
 */
#include "engine/physics/ConfigurableJoint.h"

#include <algorithm>

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {
namespace {

// Bullet's free axis: lower above upper.
constexpr btScalar kFreeLow = 1.f;
constexpr btScalar kFreeHigh = -1.f;

}  // namespace

void ConfigurableJoint::SetSecondaryAxis(Vector3 axis) {
  secondaryAxis_ = axis;
  Rebuild();
}

void ConfigurableJoint::SetMotion(int axis, ConfigurableJointMotion motion) {
  motion_[axis] = motion;
  Reapply();
}

void ConfigurableJoint::SetDrive(int slot, JointDrive drive) {
  drive_[slot] = drive;
  Reapply();
}

void ConfigurableJoint::SetLinearLimit(SoftJointLimit limit) {
  // A negative limit would put the lower bound above the upper, which Bullet reads as a free axis,
  // so it becomes 0.
  linearLimit_.limit = std::max(0.f, limit.limit);
  Reapply();
}
void ConfigurableJoint::SetLowAngularXLimit(SoftJointLimit limit) {
  lowAngularX_ = limit;
  Reapply();
}
void ConfigurableJoint::SetHighAngularXLimit(SoftJointLimit limit) {
  highAngularX_ = limit;
  Reapply();
}
void ConfigurableJoint::SetAngularYLimit(SoftJointLimit limit) {
  angularY_ = limit;
  Reapply();
}
void ConfigurableJoint::SetAngularZLimit(SoftJointLimit limit) {
  angularZ_ = limit;
  Reapply();
}

void ConfigurableJoint::SetTargetPosition(Vector3 position) {
  targetPosition_ = position;
  Reapply();
}

void ConfigurableJoint::SetTargetRotation(Quaternion rotation) {
  targetRotation_ = Quaternion::Normalize(rotation);
  Reapply();
}

btTypedConstraint* ConfigurableJoint::CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                       const btTransform& frameB) const {
  // The RO_XYZ order must match the matrixToEulerXYZ decomposition in ApplyParameters, or target
  // angles would land on the wrong axes.
  return new btGeneric6DofSpring2Constraint(a, b, frameA, frameB, RO_XYZ);
}

void ConfigurableJoint::ApplyParameters(btTypedConstraint& constraint) const {
  // The cast relies on CreateConstraint building exactly this type.
  auto& c = static_cast<btGeneric6DofSpring2Constraint&>(constraint);
  const float deg = Mathf::Deg2Rad;
  // Each pass writes limits for all six axes, so one switched from Limited to Free loses its old
  // bounds.
  for (int i = 0; i < 6; ++i) {
    btScalar lo = kFreeLow;
    btScalar hi = kFreeHigh;
    if (motion_[i] == ConfigurableJointMotion::Locked) {
      lo = hi = 0;
    } else if (motion_[i] == ConfigurableJointMotion::Limited) {
      if (i < 3) {
        lo = -linearLimit_.limit;
        hi = linearLimit_.limit;
      } else if (i == 3) {
        // Sorting keeps swapped limits from reading as free: low 30 and high -20 give -20..30
        // degrees, then radians.
        lo = std::min(lowAngularX_.limit, highAngularX_.limit) * deg;
        hi = std::max(lowAngularX_.limit, highAngularX_.limit) * deg;
      } else {
        // The middle angle of an xyz decomposition lives within +-90 degrees.
        const float limit = std::clamp(std::fabs(i == 4 ? angularY_.limit : angularZ_.limit), 0.f, i == 4 ? 89.f : 180.f);
        lo = -limit * deg;
        hi = limit * deg;
      }
    }
    // Bullet measures its angles the other way round; its reversed setter keeps our sense.
    if (i < 3)
      c.setLimit(i, lo, hi);
    else
      c.setLimitReversed(i, lo, hi);
  }
  // Targets as equilibrium points: the spring angles are the xyz angles of this frame relative to
  // the connected frame, so the target rotation is decomposed the same way.
  btVector3 angles(0, 0, 0);
  btGeneric6DofSpring2Constraint::matrixToEulerXYZ(btMatrix3x3(ToBt(targetRotation_)), angles);
  for (int i = 0; i < 6; ++i) {
    // Angular y and z share slot 4, so six axes map onto five drives.
    const JointDrive& d = drive_[i < 3 ? i : (i == 3 ? 3 : 4)];
    const bool on = motion_[i] != ConfigurableJointMotion::Locked && (d.positionSpring > 0.f || d.positionDamper > 0.f);
    // Written even when off, so that a drive since zeroed, or an axis since locked, loses its
    // earlier spring. A damper alone is enough to switch it on.
    c.enableSpring(i, on);
    if (!on) continue;
    c.setStiffness(i, d.positionSpring);
    c.setDamping(i, d.positionDamper);
    // Linear targets are distances; angular ones are radians from the decomposition above.
    c.setEquilibriumPoint(i, i < 3 ? targetPosition_[i] : angles[i - 3]);
  }
}

}  // namespace engine
