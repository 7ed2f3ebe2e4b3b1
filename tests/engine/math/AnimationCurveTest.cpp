#include <gtest/gtest.h>

#include <limits>

#include "engine/math/AnimationCurve.h"

using engine::AnimationCurve;
using engine::Keyframe;
using engine::WrapMode;

namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();
}

TEST(AnimationCurve, EvaluatesCubicHermiteWithScaledTangents) {
  // Segment k0 -> k1, dt = t1 - t0, u = (t - t0) / dt, m0 = k0.out * dt, m1 = k1.in * dt:
  // v = (2u^3 - 3u^2 + 1) v0 + (u^3 - 2u^2 + u) m0 + (-2u^3 + 3u^2) v1 + (u^3 - u^2) m1.
  //
  // Curve A: (0, 0, out 2) -> (2, 4, in 0): dt 2, m0 4, m1 0.
  //   t = 1 (u 0.5):   0.125 * 4 + 0.5 * 4                         = 2.5
  //   t = 0.5 (u 0.25): (0.015625 - 0.125 + 0.25) * 4 + (-0.03125 + 0.1875) * 4
  //                    = 0.140625 * 4 + 0.15625 * 4                = 1.1875
  // Curve B: (1, 1, out 0) -> (3, -1, in 3, out 99): dt 2, m0 0, m1 6 (the right key's IN tangent).
  //   t = 2 (u 0.5): 0.5 * 1 + 0.5 * -1 + (0.125 - 0.25) * 6       = -0.75
  const AnimationCurve a({Keyframe(0, 0, 0, 2), Keyframe(2, 4, 0, 0)});
  const AnimationCurve b({Keyframe(1, 1, -50, 0), Keyframe(3, -1, 3, 99)});
  struct Case {
    const AnimationCurve& curve;
    float t, expected;
  } cases[] = {{a, 0, 0}, {a, 1, 2.5f}, {a, 0.5f, 1.1875f}, {a, 2, 4}, {b, 2, -0.75f}, {b, 1, 1}, {b, 3, -1}};
  for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f) << c.t;
}

TEST(AnimationCurve, HoldsEndValuesByDefaultAndWraps) {
  AnimationCurve c = AnimationCurve::Linear(0, 0, 1, 1);
  struct Case {
    WrapMode pre, post;
    float t, expected;
  } cases[] = {
      {WrapMode::Clamp, WrapMode::Clamp, -3, 0},          {WrapMode::Clamp, WrapMode::Clamp, 5, 1},
      {WrapMode::ClampForever, WrapMode::Once, 5, 1},     {WrapMode::Default, WrapMode::Default, -1, 0},
      {WrapMode::Clamp, WrapMode::Loop, 1.25f, 0.25f},    {WrapMode::Clamp, WrapMode::Loop, 2.5f, 0.5f},
      {WrapMode::Loop, WrapMode::Clamp, -0.25f, 0.75f},   {WrapMode::Clamp, WrapMode::PingPong, 1.25f, 0.75f},
      {WrapMode::Clamp, WrapMode::PingPong, 2.25f, 0.25f}, {WrapMode::PingPong, WrapMode::Clamp, -0.25f, 0.25f},
      {WrapMode::Loop, WrapMode::Loop, 0.5f, 0.5f},
  };
  for (const Case& k : cases) {
    c.preWrapMode = k.pre;
    c.postWrapMode = k.post;
    EXPECT_NEAR(c.Evaluate(k.t), k.expected, 1e-5f) << k.t;
  }
  // Loop over a key range that does not start at 0.
  AnimationCurve shifted = AnimationCurve::Linear(2, 10, 4, 20);
  shifted.postWrapMode = WrapMode::Loop;
  EXPECT_NEAR(shifted.Evaluate(5), 15.0f, 1e-5f);
}

TEST(AnimationCurve, InfiniteTangentMakesAStep) {
  const AnimationCurve out({Keyframe(0, 1, 0, kInf), Keyframe(1, 5, 0, 0), Keyframe(2, 7, 0, 0)});
  EXPECT_EQ(out.Evaluate(0.0f), 1.0f);
  EXPECT_EQ(out.Evaluate(0.99f), 1.0f);
  EXPECT_EQ(out.Evaluate(1.0f), 5.0f);
  EXPECT_NEAR(out.Evaluate(1.5f), 6.0f, 1e-5f);  // flat tangents: midpoint of the smoothstep
  const AnimationCurve in({Keyframe(0, 1, 0, 0), Keyframe(1, 5, -kInf, 0)});
  EXPECT_EQ(in.Evaluate(0.5f), 1.0f);
}

TEST(AnimationCurve, KeyEditingKeepsKeysSorted) {
  AnimationCurve c;
  EXPECT_EQ(c.Evaluate(3), 0.0f);  // no keys
  EXPECT_EQ(c.AddKey(Keyframe(1, 10)), 0);
  EXPECT_EQ(c.Evaluate(-5), 10.0f);  // one key: constant
  EXPECT_EQ(c.AddKey(Keyframe(0, 0)), 0);
  EXPECT_EQ(c.AddKey(Keyframe(1, 99)), -1);  // time taken
  // Smooth tangent for an inner key: mean of (10 - 0) / 1 and (0 - 10) / 1 = 0.
  EXPECT_EQ(c.AddKey(2, 0), 2);
  EXPECT_EQ(c.AddKey(0.5f, 8), 1);
  EXPECT_FLOAT_EQ(c[1].inTangent, 0.5f * (16.0f + 4.0f));  // slopes 8 / 0.5 and 2 / 0.5
  EXPECT_EQ(c.length(), 4);
  EXPECT_EQ(c.MoveKey(0, Keyframe(3, -1)), 3);
  EXPECT_EQ(c.keys().back().value, -1.0f);
  EXPECT_EQ(c.keys().front().time, 0.5f);
  // Moving onto an occupied time keeps the key's old time.
  EXPECT_EQ(c.MoveKey(0, Keyframe(1, 42)), 0);
  EXPECT_EQ(c[0].time, 0.5f);
  EXPECT_EQ(c[0].value, 42.0f);
  c.RemoveKey(0);
  c.RemoveKey(17);
  EXPECT_EQ(c.length(), 3);
  EXPECT_EQ(c.MoveKey(-1, Keyframe()), -1);
  for (int i = 1; i < c.length(); ++i) EXPECT_LT(c[i - 1].time, c[i].time);
  const AnimationCurve unsorted({Keyframe(2, 2), Keyframe(0, 0), Keyframe(1, 1)});
  EXPECT_EQ(unsorted[0].time, 0.0f);
  EXPECT_EQ(unsorted[2].time, 2.0f);
}

TEST(AnimationCurve, Builders) {
  const AnimationCurve lin = AnimationCurve::Linear(0, 2, 4, 10);
  EXPECT_NEAR(lin.Evaluate(1), 4.0f, 1e-5f);
  EXPECT_NEAR(lin.Evaluate(3), 8.0f, 1e-5f);
  const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-5f);  // 3u^2 - 2u^3
  EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-5f);
  const AnimationCurve constant = AnimationCurve::Constant(0, 1, 3);
  EXPECT_EQ(constant.Evaluate(0.3f), 3.0f);
  EXPECT_EQ(AnimationCurve::Linear(1, 5, 1, 9).length(), 1);
}
