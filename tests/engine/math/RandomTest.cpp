#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/math/Random.h"

using engine::Quaternion;
using engine::Random;
using engine::Vector2;
using engine::Vector3;

TEST(Random, RangeIntIsHalfOpenAndDegenerateRangesGiveA) {
  Random rng(42);
  for (auto [a, b] : {std::pair{5, 5}, {5, 3}, {0, -10}, {std::numeric_limits<int>::max(), 0}}) {
    for (int i = 0; i < 20; ++i) EXPECT_EQ(rng.NextInt(a, b), a) << a << " " << b;
  }
  std::vector<int> seen(5, 0);
  for (int i = 0; i < 5000; ++i) {
    const int v = rng.NextInt(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    ++seen[static_cast<std::size_t>(v + 2)];
  }
  for (int count : seen) EXPECT_GT(count, 800);  // every value, none starved (expected 1000)
  // The full int range neither overflows nor reaches b.
  const int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  for (int i = 0; i < 1000; ++i) ASSERT_LT(rng.NextInt(lo, hi), hi);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(rng.NextInt(7, 8), 7);
}

TEST(Random, RangeFloatCoversBothEnds) {
  Random rng(1);
  struct Case {
    float a, b;
  } cases[] = {{0.0f, 1.0f}, {-3.0f, 7.5f}, {0.1f, 0.3f}, {5.0f, 2.0f}, {4.0f, 4.0f}};
  for (const Case& c : cases) {
    const float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
    float seenMin = hi, seenMax = lo;
    for (int i = 0; i < 20000; ++i) {
      const float v = rng.NextFloat(c.a, c.b);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      seenMin = std::min(seenMin, v);
      seenMax = std::max(seenMax, v);
    }
    EXPECT_LT(seenMin - lo, (hi - lo) * 1e-3f + 1e-6f) << c.a << " " << c.b;
    EXPECT_LT(hi - seenMax, (hi - lo) * 1e-3f + 1e-6f) << c.a << " " << c.b;
  }
}

TEST(Random, ValueMappingReachesZeroAndOneExactly) {
  // Reaching the ends by drawing would take ~2^24 draws; instead set the state so the generator's
  // next output is 0 or 0xFFFFFFFF. xoshiro128** outputs rotl(s1 * 5, 7) * 9, so s1 = 0 gives 0
  // and s1 = rotr(0xFFFFFFFF * 9^-1, 7) * 5^-1 gives all ones (inverses mod 2^32).
  auto rotr = [](std::uint32_t x, int k) { return (x >> k) | (x << (32 - k)); };
  const std::uint32_t inv9 = 0x38E38E39u, inv5 = 0xCCCCCCCDu;
  ASSERT_EQ(9u * inv9, 1u);
  ASSERT_EQ(5u * inv5, 1u);
  Random rng;
  rng.SetState({1, 0, 0, 0});
  EXPECT_EQ(rng.NextValue(), 0.0f);
  rng.SetState({1, rotr(0xFFFFFFFFu * inv9, 7) * inv5, 0, 0});
  EXPECT_EQ(rng.NextValue(), 1.0f);
  rng.SetState({1, rotr(0xFFFFFFFFu * inv9, 7) * inv5, 0, 0});
  EXPECT_EQ(rng.NextFloat(-2.5f, 0.1f), 0.1f);
  rng.SetState({1, 0, 0, 0});
  EXPECT_EQ(rng.NextFloat(-2.5f, 0.1f), -2.5f);
  // An all-zero state would be stuck at zero forever; it is replaced.
  rng.SetState({0, 0, 0, 0});
  EXPECT_NE(rng.GetState(), Random::State{});
}

TEST(Random, SameSeedSameSequenceAndStateRestores) {
  Random a(123), b(123), c(124);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const std::uint32_t x = a.NextUInt();
    EXPECT_EQ(x, b.NextUInt());
    differs |= x != c.NextUInt();
  }
  EXPECT_TRUE(differs);
  const Random::State saved = a.GetState();
  const float first = a.NextFloat(0, 10);
  a.SetState(saved);
  EXPECT_EQ(a.NextFloat(0, 10), first);
  // Pinned outputs: the sequence of a seed must not drift between builds, platforms or changes
  // to this code (saved runs and tests replay on it).
  Random pinned(2024);
  for (std::uint32_t e : {0x903D003Bu, 0xB296EEABu, 0x4A76A04Au}) EXPECT_EQ(pinned.NextUInt(), e);
  Random mapped(2024);
  EXPECT_EQ(mapped.NextInt(0, 1000), 563);  // 0x903D003B * 1000 >> 32
  EXPECT_EQ(mapped.NextInt(-50, 50), 19);
  EXPECT_NEAR(mapped.NextFloat(0, 10), 2.90872598f, 1e-6f);  // (0x4A76A04A >> 8) / (2^24 - 1) * 10

  Random::InitState(99);
  const int r1 = Random::Range(0, 1000);
  const float f1 = Random::Range(0.0f, 1.0f);
  Random::InitState(99);
  EXPECT_EQ(Random::Range(0, 1000), r1);
  EXPECT_EQ(Random::Range(0.0f, 1.0f), f1);
}

TEST(Random, GeometricDraws) {
  Random rng(5);
  for (int i = 0; i < 2000; ++i) {
    ASSERT_LE(rng.NextInsideUnitCircle().sqrMagnitude(), 1.0f);
    ASSERT_LE(rng.NextInsideUnitSphere().sqrMagnitude(), 1.0f);
    ASSERT_NEAR(rng.NextOnUnitSphere().magnitude(), 1.0f, 1e-5f);
    const Quaternion q = rng.NextRotation();
    ASSERT_NEAR(std::sqrt(Quaternion::Dot(q, q)), 1.0f, 1e-5f);
    const engine::Color c = rng.NextColorHSV();
    ASSERT_GE(std::min({c.r, c.g, c.b}), 0.0f);
    ASSERT_LE(std::max({c.r, c.g, c.b}), 1.0f);
    ASSERT_EQ(c.a, 1.0f);
  }
  // Rotations spread over the sphere: the mean forward direction is near zero.
  Vector3 sum;
  for (int i = 0; i < 4000; ++i) sum += rng.NextRotation() * Vector3::forward();
  EXPECT_LT((sum / 4000.0f).magnitude(), 0.05f);
}
