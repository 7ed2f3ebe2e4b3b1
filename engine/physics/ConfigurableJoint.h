#pragma once
// A joint with six axes, each locked, limited or free, and springs (drives) towards a target pose.
// Axes: x = axis, y = secondaryAxis (made perpendicular), z = x cross y, all in this object's local
// space. targetPosition is where the drives pull this body's anchor relative to the connected
// anchor, in the joint axes; targetRotation is the rotation they pull this body's joint frame to,
// relative to the frame at rest. Angular limits are degrees from the rest pose; the y limit is kept
// within 90 degrees.
#include "engine/math/Quaternion.h"
#include "engine/physics/ConfigurableJointMotion.h"
#include "engine/physics/Joint.h"
#include "engine/physics/JointDrive.h"

namespace engine {

class ConfigurableJoint : public Joint {
 public:
  Vector3 secondaryAxis() const { return secondaryAxis_; }
  void SetSecondaryAxis(Vector3 axis);

  ConfigurableJointMotion xMotion() const { return motion_[0]; }
  ConfigurableJointMotion yMotion() const { return motion_[1]; }
  ConfigurableJointMotion zMotion() const { return motion_[2]; }
  ConfigurableJointMotion angularXMotion() const { return motion_[3]; }
  ConfigurableJointMotion angularYMotion() const { return motion_[4]; }
  ConfigurableJointMotion angularZMotion() const { return motion_[5]; }
  void SetXMotion(ConfigurableJointMotion m) { SetMotion(0, m); }
  void SetYMotion(ConfigurableJointMotion m) { SetMotion(1, m); }
  void SetZMotion(ConfigurableJointMotion m) { SetMotion(2, m); }
  void SetAngularXMotion(ConfigurableJointMotion m) { SetMotion(3, m); }
  void SetAngularYMotion(ConfigurableJointMotion m) { SetMotion(4, m); }
  void SetAngularZMotion(ConfigurableJointMotion m) { SetMotion(5, m); }

  SoftJointLimit linearLimit() const { return linearLimit_; }
  void SetLinearLimit(SoftJointLimit limit);
  SoftJointLimit lowAngularXLimit() const { return lowAngularX_; }
  void SetLowAngularXLimit(SoftJointLimit limit);
  SoftJointLimit highAngularXLimit() const { return highAngularX_; }
  void SetHighAngularXLimit(SoftJointLimit limit);
  SoftJointLimit angularYLimit() const { return angularY_; }
  void SetAngularYLimit(SoftJointLimit limit);
  SoftJointLimit angularZLimit() const { return angularZ_; }
  void SetAngularZLimit(SoftJointLimit limit);

  JointDrive xDrive() const { return drive_[0]; }
  JointDrive yDrive() const { return drive_[1]; }
  JointDrive zDrive() const { return drive_[2]; }
  JointDrive angularXDrive() const { return drive_[3]; }
  JointDrive angularYZDrive() const { return drive_[4]; }
  void SetXDrive(JointDrive d) { SetDrive(0, d); }
  void SetYDrive(JointDrive d) { SetDrive(1, d); }
  void SetZDrive(JointDrive d) { SetDrive(2, d); }
  void SetAngularXDrive(JointDrive d) { SetDrive(3, d); }
  void SetAngularYZDrive(JointDrive d) { SetDrive(4, d); }

  Vector3 targetPosition() const { return targetPosition_; }
  void SetTargetPosition(Vector3 position);
  Quaternion targetRotation() const { return targetRotation_; }
  void SetTargetRotation(Quaternion rotation);

 protected:
  Vector3 secondaryAxisLocal() const override { return secondaryAxis_; }
  btTypedConstraint* CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                      const btTransform& frameB) const override;
  void ApplyParameters(btTypedConstraint& constraint) const override;

 private:
  void SetMotion(int axis, ConfigurableJointMotion motion);
  void SetDrive(int slot, JointDrive drive);

  Vector3 secondaryAxis_ = Vector3::up();
  ConfigurableJointMotion motion_[6] = {ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                        ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                        ConfigurableJointMotion::Free, ConfigurableJointMotion::Free};
  SoftJointLimit linearLimit_;
  SoftJointLimit lowAngularX_;
  SoftJointLimit highAngularX_;
  SoftJointLimit angularY_;
  SoftJointLimit angularZ_;
  JointDrive drive_[5];  // x, y, z, angular x, angular y and z
  Vector3 targetPosition_;
  Quaternion targetRotation_ = Quaternion::identity();
};

}  // namespace engine
