/*
 * Checks joints by building a small scene, stepping the engine a fixed number of frames and
 * comparing the resulting poses and speeds within tolerances. The ConfigurableJoint tests start
 * from one box with locked linear axes and then drive, limit or lock its angular axes. The
 * FixedJoint tests tie a load to a kinematic body, then end the hold by destroying the joint or
 * deactivating the other body. Each frame is one 0.02 s step unless changed, so 50 frames are one
 * simulated second.
 */
#include "PhysicsFixture.h"

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

namespace physics_test {
namespace {

class JointTest : public PhysicsTest {
 protected:
  // A free-floating box held at its place by a joint to the world, angular axes free.
  ConfigurableJoint* Hinge(Vector3 position) {
    auto* box = Box("limb", position, {1, 0.4f, 0.4f});
    body = Body(box->gameObject());
    auto* joint = box->gameObject()->AddComponent<ConfigurableJoint>();
    joint->SetXMotion(ConfigurableJointMotion::Locked);
    joint->SetYMotion(ConfigurableJointMotion::Locked);
    joint->SetZMotion(ConfigurableJointMotion::Locked);
    return joint;
  }
  // Set by Hinge and replaced on each further call; it belongs to the joint's object, so it must
  // not be used once that object is destroyed.
  Rigidbody* body = nullptr;
};

struct DriveCase {
  const char* label;
  Vector3 euler;
};

TEST_F(JointTest, AngularDriveReachesItsTargetRotation) {
  const DriveCase cases[] = {
      {"about x", {40, 0, 0}},
      {"about y", {0, -60, 0}},
      {"about z", {0, 0, 30}},
      {"combined", {20, 30, -25}},
  };
  for (const DriveCase& c : cases) {
    SCOPED_TRACE(c.label);
    ConfigurableJoint* joint = Hinge({0, 0, 0});
    const JointDrive drive{200.f, 20.f};
    joint->SetAngularXDrive(drive);
    joint->SetAngularYZDrive(drive);
    const Quaternion target = Quaternion::Euler(c.euler);
    joint->SetTargetRotation(target);
    engine.StepFrames(150);  // three seconds
    EXPECT_LT(Quaternion::Angle(body->rotation(), target), 1.5f) << body->rotation().eulerAngles();
    EXPECT_LT(body->angularVelocity().magnitude(), 0.05f) << "settled, not swinging through";
    EXPECT_LT(body->position().magnitude(), 0.01f) << "locked linear axes hold the anchor";
    // The next case builds its box at the same origin, so this one has to be gone at once and not
    // at the end of a later frame.
    Object::DestroyImmediate(joint->gameObject());
  }
}

TEST_F(JointTest, DriveTargetIsRelativeToTheConnectedBodyInJointAxes) {
  // Joint axes turned 90 degrees about y on a parent turned as well: the target is still the
  // relative turn of this body's joint frame, not a world rotation.
  auto* parentBox = Box("torso", {0, 0, 0});
  Rigidbody* parent = Body(parentBox->gameObject(), true);
  parentBox->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
  ConfigurableJoint* joint = Hinge({0, 0, 2});
  joint->SetAxis({0, 0, 1});
  joint->SetConnectedBody(parent);
  joint->SetAngularXDrive({300.f, 30.f});
  joint->SetAngularYZDrive({300.f, 30.f});
  joint->SetTargetRotation(Quaternion::Euler(30, 0, 0));  // 30 degrees about the joint's x = world z
  engine.StepFrames(150);
  // The result is a pure turn about world z with no trace of the parent's 45 degree yaw, because
  // the target counts from the relative pose the bodies already had when they were connected.
  EXPECT_LT(Quaternion::Angle(body->rotation(), Quaternion::AngleAxis(30, {0, 0, 1})), 1.5f)
      << body->rotation().eulerAngles();
}

TEST_F(JointTest, LimitedAxisStopsAtItsLimitAndFreeAxisTurns) {
  ConfigurableJoint* joint = Hinge({0, 0, 0});
  joint->SetAngularXMotion(ConfigurableJointMotion::Limited);
  joint->SetLowAngularXLimit({-10.f});
  joint->SetHighAngularXLimit({20.f});
  joint->SetAngularYMotion(ConfigurableJointMotion::Locked);
  joint->SetAngularZMotion(ConfigurableJointMotion::Locked);
  // Unchecked, 3 rad/s over the 50 frames would turn the box by roughly 170 degrees; the 20 degree
  // limit is met after about 0.12 s.
  body->SetAngularVelocity({3, 0, 0});
  engine.StepFrames(50);
  float angle = 0.f;
  Vector3 axis;
  body->rotation().ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 20.f, 2.f) << axis;
  // The angle alone does not tell the side: 20 degrees about -x would be a turn the other way,
  // towards the low limit.
  EXPECT_NEAR(axis.x, 1.f, 1e-2f);
}

// Moves its kinematic body along +x at 2 m/s each physics step.
class Carrier : public Behaviour {
 protected:
  void FixedUpdate() override {
    auto* rb = GetComponent<Rigidbody>();
    rb->MovePosition(rb->position() + Vector3(2.f * Time::fixedDeltaTime(), 0, 0));
  }
};

TEST_F(JointTest, FixedJointCarriesABodyAndRemovingItFreesIt) {
  auto* carrierBox = Box("carrier", {0, 0, 0});
  Rigidbody* carrier = Body(carrierBox->gameObject(), true);
  carrierBox->gameObject()->AddComponent<Carrier>();
  auto* loadBox = Box("load", {0, 2, 0});
  Rigidbody* load = Body(loadBox->gameObject(), false, true);
  auto* joint = loadBox->gameObject()->AddComponent<FixedJoint>();
  joint->SetConnectedBody(carrier);
  EXPECT_EQ(joint->connectedAnchor(), Vector3(0, 2, 0)) << "auto-configured from where the bodies stand";
  engine.StepFrames(50);
  // Each move is 2 * 0.02 = 0.04, so even 49 moves in 50 frames give 1.96.
  EXPECT_GT(carrier->position().x, 1.9f);
  EXPECT_NEAR(load->position().x - carrier->position().x, 0.f, 0.05f);
  EXPECT_NEAR(load->position().y - carrier->position().y, 2.f, 0.1f) << "held up against gravity";

  Object::Destroy(joint);
  // The unit boxes rest with their centres 1 apart. Falling that one unit takes about 0.45 s, so
  // 1.2 s leaves time to land and settle.
  engine.StepFrames(60);
  EXPECT_NEAR(load->position().y - carrier->position().y, 1.f, 0.05f) << "free again, it falls onto the carrier";
}

TEST_F(JointTest, DisablingABodyDropsTheConstraintAndReenablingRestoresIt) {
  auto* anchorBox = Box("anchor", {0, 0, 0});
  Rigidbody* anchor = Body(anchorBox->gameObject(), true);
  auto* loadBox = Box("load", {0, -2, 0});
  Rigidbody* load = Body(loadBox->gameObject(), false, true);
  loadBox->gameObject()->AddComponent<FixedJoint>()->SetConnectedBody(anchor);
  engine.StepFrames(10);
  EXPECT_NEAR(load->position().y, -2.f, 0.05f);
  anchorBox->gameObject()->SetActive(false);
  engine.StepFrames(10);
  // Ten steps are 0.2 s of free fall, about 0.2 units, which clears the 0.1 margin.
  EXPECT_LT(load->position().y, -2.1f);
  anchorBox->gameObject()->SetActive(true);
  // The load has sunk and gained speed by now. Resetting both tests whether the restored joint
  // holds it, not how it would pull a displaced body back.
  load->SetPosition({0, -2, 0});
  load->SetVelocity(Vector3::zero());
  engine.StepFrames(10);
  EXPECT_NEAR(load->position().y, -2.f, 0.05f);
}

}  // namespace
}  // namespace physics_test
