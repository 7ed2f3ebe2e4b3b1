#include "PhysicsFixture.h"

#include <cmath>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

namespace physics_test {
namespace {

class RigidbodyTest : public PhysicsTest {};

struct BlastCase {
  float distance;       // from the blast to the sphere's surface
  float radius;         // blast radius
  float upwards;        // upwards modifier
  float expectedSpeed;  // resulting speed (force 10 as a velocity change)
};

TEST_F(RigidbodyTest, ExplosionForceFallsOffLinearlyToTheRadius) {
  const BlastCase cases[] = {
      {0.f, 10.f, 0.f, 10.f},  {2.5f, 10.f, 0.f, 7.5f},  {5.f, 10.f, 0.f, 5.f}, {9.f, 10.f, 0.f, 1.f},
      {10.f, 10.f, 0.f, 0.f},  {12.f, 10.f, 0.f, 0.f},   {7.f, 0.f, 0.f, 10.f},  // radius 0: no falloff
      {5.f, 10.f, 2.f, 5.f},
  };
  for (const BlastCase& c : cases) {
    SCOPED_TRACE("distance " + std::to_string(c.distance) + " radius " + std::to_string(c.radius) + " upwards " +
                 std::to_string(c.upwards));
    // Sphere of radius 0.5 whose nearest point to the blast at the origin is `distance` along +x.
    auto* sphere = Sphere("target", {c.distance + 0.5f, 0, 0}, 0.5f);
    Rigidbody* rb = Body(sphere->gameObject());
    rb->SetMass(3.f);
    rb->AddExplosionForce(10.f, Vector3::zero(), c.radius, c.upwards, ForceMode::VelocityChange);
    const Vector3 v = rb->velocity();
    EXPECT_NEAR(v.magnitude(), c.expectedSpeed, 1e-3f);
    if (c.expectedSpeed > 0.f) {
      // The direction runs from the blast (lowered by the modifier) to the closest point.
      // At distance 0 the blast sits on the surface: away from the centre, +x.
      Vector3 expected = (Vector3(c.distance, 0, 0) - Vector3(0, -c.upwards, 0)).normalized();
      if (expected == Vector3::zero()) expected = Vector3::right();
      EXPECT_NEAR(Vector3::Dot(v.normalized(), expected), 1.f, 1e-3f);
    }
    Object::DestroyImmediate(sphere->gameObject());
  }
}

TEST_F(RigidbodyTest, ExplosionAppliedAtTheClosestPointSpinsAnOffsetBody) {
  // A long box hit near one end turns; hit at its middle it does not.
  auto* bar = Box("bar", {0, 0, 0}, {4, 0.2f, 0.2f});
  Rigidbody* rb = Body(bar->gameObject());
  rb->AddExplosionForce(5.f, {0, -1, 0}, 0.f, 0.f, ForceMode::Impulse);
  EXPECT_NEAR(rb->angularVelocity().magnitude(), 0.f, 1e-4f);
  rb->SetVelocity(Vector3::zero());
  rb->AddExplosionForce(5.f, {1.8f, -1, 0}, 0.f, 0.f, ForceMode::Impulse);
  EXPECT_GT(rb->angularVelocity().magnitude(), 0.1f);
}

struct ForceCase {
  ForceMode mode;
  float expectedSpeed;  // after one 0.02 s step, push 10 on mass 2
};

TEST_F(RigidbodyTest, ForceModesScaleByMassAndStepAsDesigned) {
  const ForceCase cases[] = {
      {ForceMode::Force, 10.f / 2.f * 0.02f},
      {ForceMode::Acceleration, 10.f * 0.02f},
      {ForceMode::Impulse, 10.f / 2.f},
      {ForceMode::VelocityChange, 10.f},
  };
  for (const ForceCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    auto* box = Box("box", {0, 0, 0});
    Rigidbody* rb = Body(box->gameObject());
    rb->SetMass(2.f);
    rb->AddForce({10, 0, 0}, c.mode);
    engine.StepFrames(1);
    EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-4f);
    engine.StepFrames(1);
    EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-4f) << "a force lasts one step";
    Object::DestroyImmediate(box->gameObject());
  }
}

// Moves its kinematic body along +x at 5 m/s each physics step.
class Pusher : public Behaviour {
 protected:
  void FixedUpdate() override {
    auto* rb = GetComponent<Rigidbody>();
    rb->MovePosition(rb->position() + Vector3(5.f * Time::fixedDeltaTime(), 0, 0));
  }
};

TEST_F(RigidbodyTest, KinematicMovePushesADynamicBody) {
  auto* paddle = Box("paddle", {-1.f, 0, 0}, {0.5f, 2, 2});
  Rigidbody* kinematic = Body(paddle->gameObject(), true);
  paddle->gameObject()->AddComponent<Pusher>();
  auto* ball = Sphere("ball", {0.5f, 0, 0}, 0.5f);
  Rigidbody* dynamic = Body(ball->gameObject());
  Listen(ball->gameObject());
  engine.StepFrames(50);  // 49 moves of 0.1: FixedUpdate starts with the second frame
  EXPECT_NEAR(kinematic->position().x, 3.9f, 1e-3f) << "the kinematic body goes where it is moved";
  EXPECT_NEAR(paddle->transform()->position().x, 3.9f, 1e-3f) << "and its Transform follows";
  EXPECT_GT(ball->transform()->position().x, 3.9f + 0.25f + 0.45f) << "the ball is pushed ahead of the paddle";
  EXPECT_GE(dynamic->velocity().x, 4.5f);
  EXPECT_FALSE(TakeMatching("ball.CollisionEnter(paddle)").empty());
}

TEST_F(RigidbodyTest, GravitySwitchConstraintsAndGlobalGravity) {
  auto* a = Sphere("a", {0, 10, 0});
  Rigidbody* falling = Body(a->gameObject(), false, true);
  auto* b = Sphere("b", {5, 10, 0});
  Rigidbody* floating = Body(b->gameObject(), false, false);
  engine.StepFrames(50);
  EXPECT_NEAR(falling->velocity().y, -9.81f, 0.05f);
  EXPECT_LT(a->transform()->position().y, 5.5f);
  EXPECT_NEAR(b->transform()->position().y, 10.f, 1e-4f);

  falling->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  falling->SetVelocity({1, 0, 0});
  const float y = a->transform()->position().y;
  falling->AddTorque({0, 0, 50}, ForceMode::Impulse);
  engine.StepFrames(10);
  EXPECT_NEAR(a->transform()->position().y, y, 1e-4f);
  EXPECT_NEAR(falling->angularVelocity().magnitude(), 0.f, 1e-4f);
  EXPECT_GT(a->transform()->position().x, 0.15f);

  Physics::SetGravity({0, 0, 5});
  floating->SetUseGravity(true);
  engine.StepFrames(50);
  EXPECT_NEAR(floating->velocity().z, 5.f, 0.05f);
}

TEST_F(RigidbodyTest, DragSlowsAsDesigned) {
  auto* s = Sphere("s", {0, 0, 0});
  Rigidbody* rb = Body(s->gameObject());
  rb->SetDrag(10.f);
  rb->SetVelocity({10, 0, 0});
  engine.StepFrames(1);
  EXPECT_NEAR(rb->velocity().x, 10.f / (1.f + 10.f * 0.02f), 1e-3f);
}

TEST_F(RigidbodyTest, TeleportByTransformAndInterpolation) {
  auto* s = Sphere("s", {0, 0, 0});
  Rigidbody* rb = Body(s->gameObject());
  rb->SetVelocity({10, 0, 0});
  engine.StepFrames(2);
  s->transform()->SetPosition({0, 50, 0});
  engine.StepFrames(1);
  EXPECT_NEAR(rb->position().y, 50.f, 1e-4f) << "moving a dynamic body's Transform teleports it";
  EXPECT_NEAR(rb->velocity().x, 10.f, 1e-4f) << "keeping its velocity";
  rb->SetPosition({0, 0, 0});
  EXPECT_EQ(s->transform()->position(), Vector3(0, 0, 0));

  // With a 0.04 s step at 50 frames per second every other frame has no step: the Transform then shows a blend.
  rb->SetInterpolation(RigidbodyInterpolation::Interpolate);
  Time::SetFixedDeltaTime(0.04f);
  engine.StepFrames(6);
  const float x = s->transform()->position().x;
  EXPECT_LT(x, rb->position().x) << "interpolation trails the simulated pose";
  EXPECT_GT(x, rb->position().x - 10.f * 0.04f - 1e-3f);
}

TEST_F(RigidbodyTest, RestingBodyFallsAsleepAndWakesOnForce) {
  Box("ground", {0, -0.5f, 0}, {20, 1, 20});
  auto* s = Box("crate", {0, 0.5f, 0});
  Rigidbody* rb = Body(s->gameObject(), false, true);
  engine.StepFrames(200);
  EXPECT_TRUE(rb->IsSleeping());
  rb->AddForce({0, 100, 0}, ForceMode::Impulse);
  EXPECT_FALSE(rb->IsSleeping());
  engine.StepFrames(5);
  EXPECT_GT(s->transform()->position().y, 1.f);
}

}  // namespace
}  // namespace physics_test
