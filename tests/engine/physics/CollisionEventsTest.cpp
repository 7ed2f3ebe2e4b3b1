/*
 * Drives real physics steps and checks which collision callbacks objects receive and what the
 * reported contacts contain. The fixture's helpers build the colliders and bodies, and Listen
 * makes an object's callbacks show up as text lines such as "ball.CollisionExit(ground)". Those
 * lines are read with Take or TakeMatching after stepping the engine. A contact also has to end
 * when its pair is moved apart or ignored, and the tests follow it through that.
 */
#include "PhysicsFixture.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"

namespace physics_test {
namespace {

using Lines = std::vector<std::string>;

class CollisionEventsTest : public PhysicsTest {};

TEST_F(CollisionEventsTest, FallingBallReportsContactNormalVelocityAndExit) {
  // The box is 1 high and centred at -0.5, so its top is at y = 0. The ball below starts at 2 with
  // radius 0.5 and so falls 1.5.
  auto* ground = Box("ground", {0, -0.5f, 0}, {20, 1, 20});
  Listen(ground->gameObject());
  auto* ball = Sphere("ball", {0, 2, 0}, 0.5f);
  Rigidbody* rb = Body(ball->gameObject(), false, true);
  Listen(ball->gameObject());

  // Stepping one frame at a time stops at the frame of impact, and the limit of 100 keeps a missed
  // contact from looping forever.
  for (int i = 0; i < 100 && TakeMatching("ball.CollisionEnter").empty(); ++i) engine.StepFrames(1);
  ASSERT_FALSE(collisions.empty());
  // The first collision kept is the ball's own (its collider has the higher id, ground's comes first).
  const Collision* ballSide = nullptr;
  const Collision* groundSide = nullptr;
  // Each side is recognised by its own collider in the contact, so the lookup does not depend on
  // the order of delivery.
  for (auto& c : collisions) {
    if (!c.contacts.empty() && c.contacts[0].thisCollider == ball) ballSide = &c;
    if (!c.contacts.empty() && c.contacts[0].thisCollider == ground) groundSide = &c;
  }
  ASSERT_TRUE(ballSide && groundSide);
  EXPECT_EQ(ballSide->collider, ground);
  EXPECT_EQ(ballSide->rigidbody, nullptr) << "the ground is static";
  EXPECT_EQ(groundSide->rigidbody, rb);
  EXPECT_GT(ballSide->contacts[0].normal.y, 0.99f) << "normal points from the other collider to this one";
  EXPECT_LT(groundSide->contacts[0].normal.y, -0.99f);
  EXPECT_NEAR(ballSide->contacts[0].point.y, 0.f, 0.05f);
  // Fell about 1.5 m: ~5.4 m/s at impact; seen from the ball the ground comes up at it.
  EXPECT_GT(ballSide->relativeVelocity.y, 4.f);
  EXPECT_LT(groundSide->relativeVelocity.y, -4.f);
  EXPECT_GT(ballSide->impulse.y, 0.f) << "the ground pushed the ball up";

  // ballSide and groundSide point into this list and must not be used from here on.
  collisions.clear();
  engine.StepFrames(3);
  EXPECT_FALSE(TakeMatching("ball.CollisionStay(ground)").empty()) << "resting contact stays";

  // Moving the ball far from the ground ends the contact in the next step, and both listeners hear
  // it, the ground first.
  rb->SetPosition({0, 5, 0});
  engine.StepFrames(1);
  EXPECT_EQ(TakeMatching("Exit"), (Lines{"ground.CollisionExit(ball)", "ball.CollisionExit(ground)"}));
}

TEST_F(CollisionEventsTest, KinematicAgainstStaticRaisesNothing) {
  // The usual rule: a collision event needs a non-kinematic body on one side.
  Box("wall", {0, 0, 0});
  auto* mover = Box("mover", {0.5f, 0, 0});
  Body(mover->gameObject(), true);
  Listen(mover->gameObject());
  engine.StepFrames(3);
  EXPECT_TRUE(Take().empty());
}

TEST_F(CollisionEventsTest, IgnoreCollisionAndLayerMatrixDropContacts) {
  auto* ground = Box("ground", {0, -0.5f, 0}, {20, 1, 20});
  // The ball rests at 0.5, so at 0.45 it starts slightly inside the ground and touches it without
  // having to fall.
  auto* ball = Sphere("ball", {0, 0.45f, 0});
  Body(ball->gameObject(), false, true);
  Listen(ball->gameObject());
  engine.StepFrames(2);
  ASSERT_FALSE(TakeMatching("Enter").empty());

  Physics::IgnoreCollision(ball, ground);
  // Asked with the arguments swapped, since the setting belongs to the pair and not to an order.
  // The layer check below does the same.
  EXPECT_TRUE(Physics::GetIgnoreCollision(ground, ball));
  // Ignoring a pair that is already touching still produces an exit, so a listener that counts
  // contacts stays balanced.
  engine.StepFrames(1);
  EXPECT_EQ(TakeMatching("Exit"), (Lines{"ball.CollisionExit(ground)"}));
  engine.StepFrames(40);
  // The resting centre is at 0.5, so anything below -0.5 has passed through the surface at 0.
  EXPECT_LT(ball->transform()->position().y, -0.5f) << "falls through what it ignores";

  // Layers: the same fall, stopped or not by the matrix.
  Physics::IgnoreCollision(ball, ground, false);
  // The pair is no longer ignored at this point, so just the layer matrix can let the ball
  // through.
  ball->gameObject()->SetLayer(8);
  Physics::IgnoreLayerCollision(8, 0);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, 8));
  ball->GetComponent<Rigidbody>()->SetPosition({0, 1, 0});
  engine.StepFrames(30);
  EXPECT_LT(ball->transform()->position().y, -0.5f);
  Physics::IgnoreLayerCollision(8, 0, false);
  ball->GetComponent<Rigidbody>()->SetPosition({0, 1, 0});
  // Removes the speed gathered while falling, so the ball drops from rest, 0.5 above where it
  // should settle.
  ball->GetComponent<Rigidbody>()->SetVelocity(Vector3::zero());
  engine.StepFrames(60);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f) << "rests on the ground again";
}

}  // namespace
}  // namespace physics_test
