/*
 * Checks the scalar maths helpers, mostly through tables of inputs and expected results. The edge
 * cases set the contract: conversions to int saturate instead of overflowing, NaN becomes 0, and
 * angle differences take the short way round. The smoothing tests run many steps, because velocity
 * is passed back in from one call to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"

using engine::Mathf;

namespace {
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
const float kNaN = std::numeric_limits<float>::quiet_NaN();
}  // namespace

TEST(Mathf, RoundingIsHalfToEven) {
  struct Case {
    float in;
    int out;
  } cases[] = {{0.5f, 0},  {1.5f, 2},  {2.5f, 2},  {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2},
               {-2.5f, -2}, {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}, {0.0f, 0}, {3e9f, kIntMax}};
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
    // Leaves out 3e9, whose expected int is the saturated maximum rather than the rounded value.
    if (std::fabs(c.in) < 1e9f) {
      EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.out)) << c.in;
    }
  }
  EXPECT_EQ(Mathf::RoundToInt(kNaN), 0);
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  // Rounding up -0.5 gives negative zero as a float, which is plain 0 as an int.
  EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
  EXPECT_EQ(Mathf::CeilToInt(0.1f), 1);
  EXPECT_EQ(Mathf::FloorToInt(-1e20f), kIntMin);
}

TEST(Mathf, FloatToIntSaturatingTruncatesAndSaturates) {
  // Just below 2^31 floats are 128 apart, so the largest that fits is 2147483648 - 128 =
  // 2147483520. The bottom, -2^31, is exact both as a float and as an int.
  struct Case {
    float in;
    int out;
  } cases[] = {
      {kNaN, 0},
      {std::numeric_limits<float>::infinity(), kIntMax},
      {-std::numeric_limits<float>::infinity(), kIntMin},
      {3e9f, kIntMax},
      {-3e9f, kIntMin},
      {2147483648.0f, kIntMax},         // 2^31: one past the top
      {2147483520.0f, 2147483520},      // the largest float below 2^31
      {-2147483648.0f, kIntMin},        // exactly the bottom
      {1.9f, 1},
      {-1.9f, -1},
      {-0.0f, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Mathf::FloatToIntSaturating(c.in), c.out) << c.in;
  // Also requires the function to stay usable at compile time.
  static_assert(Mathf::FloatToIntSaturating(-7.7f) == -7);
}

TEST(Mathf, AngleAndWrapTable) {
  // Angle examples: from 720 to -725 is -1445, and adding four full turns gives -5. A half turn
  // reads as +180 in both directions. LerpAngle(350, 10, 0.5) goes 10 degrees on from 350 and
  // gives 360, not 0, so results are not wrapped.
  struct Case {
    // Names the failing row, since a single assertion serves the whole table.
    const char* what;
    // PingPong(5.5, 2) repeats every 4, leaving 1.5 on the rising half; -1 wraps to 3, on the
    // falling half, and gives 4 - 3 = 1. SmoothStep at 0.25 is 10 * (3 * 0.0625 - 2 * 0.015625) =
    // 1.5625.
    float actual, expected;
  } cases[] = {
      {"DeltaAngle(0, 90)", Mathf::DeltaAngle(0, 90), 90},
      {"DeltaAngle(0, 270)", Mathf::DeltaAngle(0, 270), -90},
      {"DeltaAngle(350, 10)", Mathf::DeltaAngle(350, 10), 20},
      {"DeltaAngle(10, 350)", Mathf::DeltaAngle(10, 350), -20},
      {"DeltaAngle(0, 180)", Mathf::DeltaAngle(0, 180), 180},
      {"DeltaAngle(180, 0)", Mathf::DeltaAngle(180, 0), 180},
      {"DeltaAngle(0, -180)", Mathf::DeltaAngle(0, -180), 180},
      {"DeltaAngle(0, 540)", Mathf::DeltaAngle(0, 540), 180},
      {"DeltaAngle(720, -725)", Mathf::DeltaAngle(720, -725), -5},
      {"Repeat(3.5, 3)", Mathf::Repeat(3.5f, 3), 0.5f},
      {"Repeat(-0.5, 3)", Mathf::Repeat(-0.5f, 3), 2.5f},
      {"Repeat(6, 3)", Mathf::Repeat(6, 3), 0},
      {"Repeat(5, 0)", Mathf::Repeat(5, 0), 0},
      {"PingPong(0, 2)", Mathf::PingPong(0, 2), 0},
      {"PingPong(1, 2)", Mathf::PingPong(1, 2), 1},
      {"PingPong(3, 2)", Mathf::PingPong(3, 2), 1},
      {"PingPong(4, 2)", Mathf::PingPong(4, 2), 0},
      {"PingPong(5.5, 2)", Mathf::PingPong(5.5f, 2), 1.5f},
      {"PingPong(-1, 2)", Mathf::PingPong(-1, 2), 1},
      {"PingPong(3, 0)", Mathf::PingPong(3, 0), 0},
      {"InverseLerp(0, 10, 5)", Mathf::InverseLerp(0, 10, 5), 0.5f},
      {"InverseLerp(10, 0, 2.5)", Mathf::InverseLerp(10, 0, 2.5f), 0.75f},
      {"InverseLerp(0, 10, 15)", Mathf::InverseLerp(0, 10, 15), 1},
      {"InverseLerp(0, 10, -5)", Mathf::InverseLerp(0, 10, -5), 0},
      {"InverseLerp(3, 3, 3)", Mathf::InverseLerp(3, 3, 3), 0},
      {"Lerp(0, 10, 1.5)", Mathf::Lerp(0, 10, 1.5f), 10},
      {"LerpUnclamped(0, 10, 1.5)", Mathf::LerpUnclamped(0, 10, 1.5f), 15},
      {"LerpAngle(350, 10, 0.5)", Mathf::LerpAngle(350, 10, 0.5f), 360},
      {"MoveTowards(0, 10, 3)", Mathf::MoveTowards(0, 10, 3), 3},
      {"MoveTowards(9, 10, 3)", Mathf::MoveTowards(9, 10, 3), 10},
      {"MoveTowards(0, -10, 3)", Mathf::MoveTowards(0, -10, 3), -3},
      {"MoveTowardsAngle(350, 10, 5)", Mathf::MoveTowardsAngle(350, 10, 5), 355},
      {"MoveTowardsAngle(350, 10, 50)", Mathf::MoveTowardsAngle(350, 10, 50), 10},
      {"SmoothStep(0, 10, 0.5)", Mathf::SmoothStep(0, 10, 0.5f), 5},
      {"SmoothStep(0, 10, 0.25)", Mathf::SmoothStep(0, 10, 0.25f), 1.5625f},
      {"Clamp(5, 0, 3)", Mathf::Clamp(5.0f, 0.0f, 3.0f), 3},
      {"Clamp01(-1)", Mathf::Clamp01(-1), 0},
      {"Sign(0)", Mathf::Sign(0), 1},
      {"Sign(-0)", Mathf::Sign(-0.0f), 1},
      {"Sign(-2)", Mathf::Sign(-2), -1},
      {"Max({})", Mathf::Max(std::initializer_list<float>{}), 0},
      {"Max({1, 7, 3})", Mathf::Max({1.0f, 7.0f, 3.0f}), 7},
      {"Min({4, -2, 3})", Mathf::Min({4.0f, -2.0f, 3.0f}), -2},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.actual, c.expected, 1e-5f) << c.what;
  EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
  EXPECT_EQ(Mathf::Max({3, 9, -1}), 9);
  // The true absolute value, 2^31, does not fit in an int, so the result saturates.
  EXPECT_EQ(Mathf::Abs(kIntMin), kIntMax);
}

TEST(Mathf, DeltaAngleStaysInOpenClosedHalfTurn) {
  // The uneven step takes the start angle through many fractional values on both sides of zero,
  // over several full turns.
  for (float a = -1000.0f; a <= 1000.0f; a += 7.3f) {
    for (float b : {-359.9f, -180.0f, 0.0f, 0.001f, 179.99f, 180.0f, 545.0f}) {
      const float d = Mathf::DeltaAngle(a, b);
      // Leaving out -180 while allowing 180 gives each half turn a single result.
      EXPECT_GT(d, -180.0f) << a << " " << b;
      EXPECT_LE(d, 180.0f) << a << " " << b;
    }
  }
}

TEST(Mathf, Approximately) {
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
  // Near zero the tolerance is tiny: even 1e-30 counts as different, while the smallest denormal
  // does not.
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
  // The tolerance grows with the values: 0.5 at one million is a relative difference of only 5e-7.
  EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_EQ(Mathf::Epsilon, std::numeric_limits<float>::denorm_min());
}

TEST(Mathf, PowersOfTwo) {
  // Ties go up: 3 is as far from 2 as from 4 and gives 4, and 6 gives 8. Zero and negatives give
  // 0. The largest int gives 2^30, because 2^31 would not fit.
  struct Case {
    int in, closest;
    bool isPower;
  } cases[] = {{-8, 0, false}, {0, 0, false}, {1, 1, true},       {2, 2, true},        {3, 4, false},
               {5, 4, false},  {6, 8, false}, {7, 8, false},      {64, 64, true},      {1000, 1024, false},
               {kIntMax, 1 << 30, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.in), c.closest) << c.in;
    EXPECT_EQ(Mathf::IsPowerOfTwo(c.in), c.isPower) << c.in;
  }
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
  struct Case {
    // The rows cover a usual frame step, a step ten times the smoothing time, a speed cap, and a
    // smoothing time of zero.
    float smoothTime, maxSpeed, dt;
  } cases[] = {{0.3f, Mathf::Infinity, 1.0f / 60.0f}, {0.1f, Mathf::Infinity, 1.0f}, {0.5f, 5.0f, 1.0f / 30.0f},
               {0.0f, Mathf::Infinity, 0.02f}};
  for (const Case& c : cases) {
    // v is updated by each call and has to persist across the loop. Resetting it every step would
    // lose the motion built up so far.
    float x = 0.0f, v = 0.0f;
    for (int i = 0; i < 2000; ++i) {
      const float before = x;
      x = Mathf::SmoothDamp(x, 10.0f, v, c.smoothTime, c.maxSpeed, c.dt);
      ASSERT_GE(x, before) << "moved backwards, step " << i;
      ASSERT_LE(x, 10.0f) << "overshot, step " << i;
      // This limits only the capped row, to about 5 / 30 = 0.167 per step; with infinite speed the
      // bound is infinite.
      ASSERT_LE(x - before, c.maxSpeed * c.dt * 1.0001f + 1e-5f) << "too fast, step " << i;
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f) << c.smoothTime;
  }
  // A zero or negative step changes nothing and yields no NaN.
  float v = 3.0f;
  EXPECT_EQ(Mathf::SmoothDamp(1.0f, 10.0f, v, 0.3f, 0.0f), 1.0f);
  // The caller's velocity is kept as well, so motion can resume after a paused frame.
  EXPECT_EQ(v, 3.0f);
  EXPECT_EQ(Mathf::SmoothDamp(1.0f, 10.0f, v, 0.3f, -0.1f), 1.0f);
}

TEST(Mathf, SmoothDampAngleTakesTheShortWay) {
  float angle = 350.0f, v = 0.0f;
  angle = Mathf::SmoothDampAngle(angle, 10.0f, v, 0.2f, 0.02f);
  // The short way from 350 to 10 is 20 degrees upward, so the first step has to increase the
  // angle.
  EXPECT_GT(angle, 350.0f);
  for (int i = 0; i < 500; ++i) angle = Mathf::SmoothDampAngle(angle, 10.0f, v, 0.2f, 0.02f);
  // Compared as an angle difference because the value may settle near 370, a full turn away from
  // 10.
  EXPECT_NEAR(Mathf::DeltaAngle(angle, 10.0f), 0.0f, 1e-3f);
}
