/*
 * Pins the conventions and edge cases of the vector types: handedness, approximate equality,
 * zero-length input, clamping and conversions between sizes. Most checks compare a static helper
 * with a result worked out by hand. SmoothDamp is different: it keeps its velocity in a variable
 * the caller passes back on each call, so it is run over many steps and checked along the way.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using math_test::Near;

TEST(Vector3, AxesAreLeftHanded) {
  EXPECT_TRUE(Near(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward()));
  EXPECT_TRUE(Near(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right()));
  // Positive is the turn from forward to right seen about up, the same sense as a positive y angle
  // in Quaternion::Euler. In 2D, positive runs from right to up.
  EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f);
  EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f);
  EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f);
}

TEST(Vector3, EqualityIsApproximate) {
  // A difference of about 1e-6 still counts as equal, while 1e-4 does not.
  EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000001f));
  EXPECT_TRUE(Vector3(1, 2, 3) != Vector3(1, 2, 3.0001f));
  EXPECT_TRUE(Vector2(1, 2) == Vector2(1.000001f, 2));
}

TEST(Vector3, NormalizeAndMagnitudeHandleTinyVectors) {
  EXPECT_EQ(Vector3(3, 0, 4).magnitude(), 5.0f);
  EXPECT_TRUE(Near(Vector3(3, 0, 4).normalized(), {0.6f, 0, 0.8f}));
  // Too short to give a reliable direction, so normalizing yields zero and not a unit vector.
  // Callers cannot assume that a normalized vector has length 1.
  const Vector3 tiny(1e-6f, 0, 0);
  EXPECT_EQ(tiny.normalized().x, 0.0f);
  Vector3 v(0, 0, 0);
  v.Normalize();
  EXPECT_EQ(v.sqrMagnitude(), 0.0f);
  EXPECT_EQ(Vector2(1e-7f, 0).normalized().x, 0.0f);
}

TEST(Vector3, GeometryHelpers) {
  const Vector3 v(3, 4, 0);
  // The length of the vector projected onto must not matter: 10 along x gives the same result as 1
  // would. The plane normal of length 2 below tests the same rule.
  EXPECT_TRUE(Near(Vector3::Project(v, {10, 0, 0}), {3, 0, 0}));
  EXPECT_TRUE(Near(Vector3::Project(v, Vector3::zero()), Vector3::zero()));
  EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, {0, 2, 0}), {3, 0, 0}));
  EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::up()), {1, 1, 0}));
  // v has length 5, so a limit of 2.5 halves it; the limit of 10 below leaves it alone.
  EXPECT_TRUE(Near(Vector3::ClampMagnitude(v, 2.5f), {1.5f, 2, 0}));
  EXPECT_TRUE(Near(Vector3::ClampMagnitude(v, 10), v));
  EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {1, 1, 0}), 45.0f, 1e-4f);
  EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0f);
  // Nearly opposite vectors put the cosine at the edge of its range, where a value rounded below
  // -1 would turn acos into NaN.
  EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {-1, 1e-8f, 0}), 180.0f, 1e-4f);
  EXPECT_TRUE(Near(Vector3::Scale({1, 2, 3}, {4, 5, 6}), {4, 10, 18}));
  EXPECT_TRUE(Near(Vector3::Min({1, 5, 3}, {4, 2, 6}), {1, 2, 3}));
  EXPECT_TRUE(Near(Vector3::Max({1, 5, 3}, {4, 2, 6}), {4, 5, 6}));
  EXPECT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5.0f);
  EXPECT_TRUE(Near(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 2.0f), {10, 0, 0}));
  EXPECT_TRUE(Near(Vector3::LerpUnclamped({0, 0, 0}, {10, 0, 0}, 2.0f), {20, 0, 0}));
  Vector3 idx;
  idx[0] = 1;
  idx[1] = 2;
  idx[2] = 3;
  EXPECT_TRUE(Near(idx, {1, 2, 3}));
}

TEST(Vector3, MoveTowardsNeverPassesTheTarget) {
  EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0}));
  EXPECT_TRUE(Near(Vector3::MoveTowards({9, 0, 0}, {10, 0, 0}, 3), {10, 0, 0}));
  // Start and target coincide, so dividing by the distance between them would give NaN.
  EXPECT_TRUE(Near(Vector3::MoveTowards({1, 1, 1}, {1, 1, 1}, 3), {1, 1, 1}));
  EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, -2), {-2, 0, 0}));  // negative moves away
}

TEST(Vector3, SmoothDampConvergesWithoutOvershoot) {
  const Vector3 target(10, -4, 2);
  // The longer steps are 2 and 8 times the smoothing time of 0.25, where a plain spring
  // integration could overshoot.
  for (float dt : {1.0f / 60.0f, 0.5f, 2.0f}) {
    // Starting at zero makes target itself the direction of travel, which the dot product below
    // relies on: it turns negative once x has passed the target.
    Vector3 x = Vector3::zero(), v = Vector3::zero();
    float lastDistance = Vector3::Distance(x, target);
    for (int i = 0; i < 1000; ++i) {
      x = Vector3::SmoothDamp(x, target, v, 0.25f, dt);
      const float d = Vector3::Distance(x, target);
      ASSERT_LE(d, lastDistance + 1e-5f) << "moved away, dt " << dt << " step " << i;
      // Stays on the side it started from: never past the target.
      ASSERT_GE(Vector3::Dot(target - x, target), -1e-4f) << "overshot, dt " << dt;
      lastDistance = d;
    }
    EXPECT_TRUE(Near(x, target, 1e-3f)) << dt;
  }
  // maxSpeed bounds the velocity.
  Vector3 x = Vector3::zero(), v = Vector3::zero();
  // Ten seconds at speed 2 cover about 20 of the 100 units, so the target stays out of reach and
  // the limit matters throughout.
  for (int i = 0; i < 100; ++i) {
    x = Vector3::SmoothDamp(x, {100, 0, 0}, v, 1.0f, 2.0f, 0.1f);
    ASSERT_LE(v.magnitude(), 2.0f + 1e-4f);
  }
  // A zero time step must leave both position and velocity as they were; a velocity derived by
  // dividing by it would be NaN or infinite.
  Vector3 still(1, 2, 3);
  EXPECT_TRUE(Near(Vector3::SmoothDamp({0, 0, 0}, target, still, 0.3f, 0.0f), Vector3::zero()));
  EXPECT_TRUE(Near(still, {1, 2, 3}));
  Vector2 v2, p2;
  for (int i = 0; i < 600; ++i) p2 = Vector2::SmoothDamp(p2, {3, 4}, v2, 0.2f, 1.0f / 60.0f);
  EXPECT_TRUE(Vector2::Distance(p2, {3, 4}) < 1e-3f);
}

TEST(Vector3, ConversionsBetweenSizes) {
  const Vector3 fromV2 = Vector2(1, 2);
  EXPECT_TRUE(Near(fromV2, {1, 2, 0}));
  const Vector2 fromV3 = Vector3(1, 2, 3);
  EXPECT_EQ(fromV3.x, 1.0f);
  EXPECT_EQ(fromV3.y, 2.0f);
  const Vector4 fromV3to4 = Vector3(1, 2, 3);
  EXPECT_EQ(fromV3to4.w, 0.0f);
  // w is dropped without dividing by it, so this is not a homogeneous projection, which would give
  // (0.25, 0.5, 0.75).
  const Vector3 from4 = Vector4(1, 2, 3, 4);
  EXPECT_TRUE(Near(from4, {1, 2, 3}));
  EXPECT_TRUE(Vector4(2, 0, 0, 0).normalized() == Vector4(1, 0, 0, 0));
  EXPECT_EQ(Vector4::Dot({1, 2, 3, 4}, {1, 1, 1, 1}), 10.0f);
}
