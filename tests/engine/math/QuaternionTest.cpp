/*
 * Checks Quaternion by turning known vectors and comparing where they land, and by rebuilding a
 * rotation along a second path and comparing the two. Angles are in degrees and an axis points
 * along right, up or forward in a left-handed frame. Two quaternions of opposite sign stand for
 * the same turn, so rotations are compared through SameRotation; component equality appears just
 * where an exact result is the point. The remaining checks cover input with no unique answer:
 * poles, opposite directions, zero axes and a zero quaternion.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MathTestUtil.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"

using engine::Quaternion;
using engine::Vector3;
using math_test::Near;
using math_test::SameRotation;

// Each case turns a vector perpendicular to its axis, since one lying along the axis would stay
// put and hide a wrong sign. The 180 degree case alone could not show the direction of turn; the
// 90 and -90 cases do.
TEST(Quaternion, EulerTurnsByTheLeftHandRule) {
  struct Case {
    Vector3 euler, in, out;
  } cases[] = {
      {{90, 0, 0}, Vector3::forward(), Vector3::down()},
      {{0, 90, 0}, Vector3::forward(), Vector3::right()},
      {{0, 0, 90}, Vector3::right(), Vector3::up()},
      {{0, -90, 0}, Vector3::forward(), Vector3::left()},
      {{0, 180, 0}, Vector3::forward(), Vector3::back()},
  };
  for (const Case& c : cases) EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.in, c.out)) << c.euler;
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
  // x first: forward -> down, then y leaves down alone. (y first would give right.)
  EXPECT_TRUE(Near(Quaternion::Euler(90, 90, 0) * Vector3::forward(), Vector3::down()));
  // z first: up -> left, then y turns left into forward. (y first would give left.)
  EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 90) * Vector3::up(), Vector3::forward()));
  const Vector3 angles[] = {{10, 20, 30}, {-45, 170, 80}, {300, 15, 200}};
  for (Vector3 e : angles) {
    // The rightmost factor acts on a vector first, so this product turns about z, then x, then y.
    const Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::up()) * Quaternion::AngleAxis(e.x, Vector3::right()) *
                                Quaternion::AngleAxis(e.z, Vector3::forward());
    EXPECT_TRUE(SameRotation(Quaternion::Euler(e), composed)) << e;
  }
}

// Pitch past 90 comes back folded: 100 about x tips forward to (0, -0.98, -0.17), which is a pitch
// of 80 while facing backwards and upside down, hence {80, 180, 180}.
TEST(Quaternion, EulerAnglesRoundTripInZeroTo360) {
  struct Case {
    Vector3 in, expected;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 0}},          {{10, 20, 30}, {10, 20, 30}},       {{-10, -20, -30}, {350, 340, 330}},
      {{80, 190, 5}, {80, 190, 5}},    {{300, 359, 1}, {300, 359, 1}},     {{0, 360, 0}, {0, 0, 0}},
      {{45, 0, 0}, {45, 0, 0}},        {{0, 0, 270}, {0, 0, 270}},         {{100, 0, 0}, {80, 180, 180}},
      {{90, 30, 0}, {90, 30, 0}},      {{270, 200, 0}, {270, 200, 0}},
  };
  for (const Case& c : cases) {
    const Vector3 e = Quaternion::Euler(c.in).eulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f) << c.in;
      // The upper bound is strict, so a full turn has to be reported as 0 and not as 360.
      EXPECT_LT(e[i], 360.0f) << c.in;
      // Compared as a difference of angles, because rounding may bring an expected 0 back as
      // 359.999.
      EXPECT_NEAR(engine::Mathf::DeltaAngle(e[i], c.expected[i]), 0.0f, 2e-3f) << c.in << " gave " << e;
    }
  }
}

TEST(Quaternion, EulerAnglesRebuildTheRotationIncludingThePoles) {
  // The fixed seed gives the same 500 rotations on each run, so a failure can be repeated.
  engine::Random rng(7);
  for (int i = 0; i < 500; ++i) {
    const Quaternion q = rng.NextRotation();
    EXPECT_TRUE(SameRotation(Quaternion::Euler(q.eulerAngles()), q, 5e-3f)) << q;
  }
  // At a pitch of 90 or -90, y and z turn about the same line and just their combination is
  // defined. The contract is to report z as exactly 0 and put the whole turn into y: (90, 30, 20)
  // equals (90, 10, 0), and (-90, 30, 20) equals (270, 50, 0).
  for (float x : {90.0f, -90.0f}) {
    const Quaternion q = Quaternion::Euler(x, 30, 20);
    const Vector3 e = q.eulerAngles();
    EXPECT_EQ(e.z, 0.0f);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 5e-2f)) << e;
  }
}

TEST(Quaternion, LookRotation) {
  // None of these is parallel to world up; that would make the cross product below zero and the
  // roll check meaningless.
  const Vector3 dirs[] = {Vector3::right(), {1, 2, 3}, Vector3::back(), {-0.3f, -5, 0.1f}};
  for (Vector3 d : dirs) {
    const Quaternion q = Quaternion::LookRotation(d);
    EXPECT_TRUE(Near(q * Vector3::forward(), d.normalized())) << d;
    // Up stays in the plane of forward and world up, on the upper side.
    const Vector3 up = q * Vector3::up();
    EXPECT_NEAR(Vector3::Dot(up, Vector3::Cross(Vector3::up(), d).normalized()), 0.0f, 1e-5f) << d;
    EXPECT_GT(up.y, 0.0f) << d;
  }
  // Right is already perpendicular to forward, so the requested up can be met exactly.
  const Quaternion rolled = Quaternion::LookRotation(Vector3::forward(), Vector3::right());
  EXPECT_TRUE(Near(rolled * Vector3::up(), Vector3::right()));
  EXPECT_TRUE(Near(rolled * Vector3::forward(), Vector3::forward()));
  // Degenerate input: identity for no direction, a valid turn when forward is parallel to up.
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity()));
  // With forward along world up the roll is undetermined, so just the forward direction is checked
  // here and below.
  EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up()));
  EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::down()) * Vector3::forward(), Vector3::down()));
}

// The last three pairs point in opposite directions. Their cross product is zero, so it cannot
// supply an axis, and any perpendicular one is a right answer; the test therefore checks where the
// vector lands and not the quaternion itself. Lengths differ in some pairs because direction alone
// counts.
TEST(Quaternion, FromToRotationTurnsFromIntoTo) {
  struct Case {
    Vector3 from, to;
  } cases[] = {
      {Vector3::forward(), Vector3::right()}, {{1, 2, 3}, {-3, 0.5f, 2}},   {Vector3::up(), Vector3::up()},
      {Vector3::forward(), Vector3::back()},  {Vector3::right(), Vector3::left()}, {{1, 1, 0}, {-2, -2, 0}},
  };
  for (const Case& c : cases) {
    const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
    EXPECT_NEAR(std::sqrt(Quaternion::Dot(q, q)), 1.0f, 1e-5f);
    EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized())) << c.from << " -> " << c.to;
  }
}

TEST(Quaternion, SlerpClampsTAndSlerpUnclampedExtrapolates) {
  const Quaternion a = Quaternion::identity();
  const Quaternion b = Quaternion::AngleAxis(90, Vector3::up());
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::AngleAxis(45, Vector3::up())));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, -1.0f), a));
  EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 1.5f), Quaternion::AngleAxis(135, Vector3::up())));
  EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, -0.5f), Quaternion::AngleAxis(-45, Vector3::up())));
  // The shorter arc, whichever sign the target has.
  const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
  // The dot product of a and negB is negative. Blending without flipping one sign would follow the
  // 270 degree arc and land at -135 instead of 45.
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::AngleAxis(45, Vector3::up())));
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 3.0f), b));
}

TEST(Quaternion, RotateTowardsStepsByAtMostTheDeltaAndLandsExactly) {
  const Quaternion from = Quaternion::Euler(0, 10, 0);
  const Quaternion to = Quaternion::Euler(0, 100, 0);
  // The two are 90 degrees apart, so a step of 30 from 10 lands on 40.
  const Quaternion step = Quaternion::RotateTowards(from, to, 30);
  EXPECT_NEAR(Quaternion::Angle(from, step), 30.0f, 1e-3f);
  EXPECT_TRUE(SameRotation(step, Quaternion::Euler(0, 40, 0)));
  // 200 is more than the 90 left, so the target comes back unchanged, bit for bit.
  const Quaternion done = Quaternion::RotateTowards(from, to, 200);
  EXPECT_EQ(done.x, to.x);
  EXPECT_EQ(done.y, to.y);
  EXPECT_EQ(done.z, to.z);
  EXPECT_EQ(done.w, to.w);
  // Small steps keep their size instead of snapping (the angle is precise near zero).
  const Quaternion near = Quaternion::Euler(0, 10.1f, 0);
  // At 0.05 degrees the cosine of the half angle is about 1e-7 below 1, barely more than a float
  // step, so an angle taken from that cosine alone would be too coarse for this check.
  EXPECT_NEAR(Quaternion::Angle(from, Quaternion::RotateTowards(from, near, 0.05f)), 0.05f, 2e-3f);
}

TEST(Quaternion, AngleInverseAndToAngleAxis) {
  for (float d : {0.01f, 1.0f, 90.0f, 179.0f}) {
    // The tolerance grows with the angle: about 0.001 at 0.01 degrees and 0.36 at 179.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::AngleAxis(d, {1, 2, 3})), d, 2e-3f * d + 1e-3f);
  }
  const Quaternion q = Quaternion::Euler(30, 60, 90);
  EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity()));
  float angle = 0;
  Vector3 axis;
  // The axis has length 5 and need not be normalized by the caller; it comes back as (0, 0.6,
  // 0.8).
  Quaternion::AngleAxis(72, {0, 3, 4}).ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 72.0f, 1e-3f);
  EXPECT_TRUE(Near(axis, {0, 0.6f, 0.8f}));
  // Identity has no axis of its own; the contract is angle 0 with right as a usable unit axis.
  Quaternion::identity().ToAngleAxis(angle, axis);
  EXPECT_EQ(angle, 0.0f);
  EXPECT_TRUE(Near(axis, Vector3::right()));
  EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity()));
  EXPECT_TRUE(SameRotation(Quaternion::Normalize({0, 0, 0, 0}), Quaternion::identity()));
}
