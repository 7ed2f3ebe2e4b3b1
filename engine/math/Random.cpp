#include "engine/math/Random.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

std::uint32_t SplitMix32(std::uint32_t& x) {
  std::uint32_t z = (x += 0x9E3779B9u);
  z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
  z = (z ^ (z >> 13)) * 0xC2B2AE35u;
  return z ^ (z >> 16);
}

constexpr std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

void Random::Seed(std::uint32_t seed) {
  std::uint32_t x = seed;
  state_.s0 = SplitMix32(x);
  state_.s1 = SplitMix32(x);
  state_.s2 = SplitMix32(x);
  state_.s3 = SplitMix32(x);
  if (state_ == State{}) state_.s0 = 1;  // never all zero
}

void Random::SetState(State state) {
  if (state == State{}) {
    Seed(kDefaultSeed);
    return;
  }
  state_ = state;
}

std::uint32_t Random::NextUInt() {
  // xoshiro128**
  const std::uint32_t result = Rotl(state_.s1 * 5u, 7) * 9u;
  const std::uint32_t t = state_.s1 << 9;
  state_.s2 ^= state_.s0;
  state_.s3 ^= state_.s1;
  state_.s1 ^= state_.s2;
  state_.s0 ^= state_.s3;
  state_.s2 ^= t;
  state_.s3 = Rotl(state_.s3, 11);
  return result;
}

int Random::NextInt(int a, int b) {
  if (b <= a) return a;
  const std::uint32_t range = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
  // Lemire's multiply-and-reject: uniform without modulo bias.
  std::uint64_t m = std::uint64_t(NextUInt()) * range;
  std::uint32_t low = static_cast<std::uint32_t>(m);
  if (low < range) {
    const std::uint32_t threshold = (0u - range) % range;
    while (low < threshold) {
      m = std::uint64_t(NextUInt()) * range;
      low = static_cast<std::uint32_t>(m);
    }
  }
  return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(m >> 32));
}

float Random::NextValue() {
  // 24 random bits over 2^24 - 1 steps: 0 and 1 are both reachable, every step is a float.
  return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::NextFloat(float a, float b) {
  // This form lands exactly on a at t = 0 and on b at t = 1; a + (b - a) * t can miss b by an
  // ulp. The clamp keeps the rounding in between inside the range.
  const float t = NextValue();
  const float v = a * (1.0f - t) + b * t;
  const float lo = a < b ? a : b;
  const float hi = a < b ? b : a;
  return Mathf::Clamp(v, lo, hi);
}

Vector2 Random::NextInsideUnitCircle() {
  for (;;) {
    const Vector2 p(NextFloat(-1.0f, 1.0f), NextFloat(-1.0f, 1.0f));
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 Random::NextInsideUnitSphere() {
  for (;;) {
    const Vector3 p(NextFloat(-1.0f, 1.0f), NextFloat(-1.0f, 1.0f), NextFloat(-1.0f, 1.0f));
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 Random::NextOnUnitSphere() {
  // Uniform in z and in the angle about z (Archimedes): uniform on the sphere.
  const float z = NextFloat(-1.0f, 1.0f);
  const float phi = NextFloat(0.0f, 2.0f * Mathf::PI);
  const float r = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
  return {r * std::cos(phi), r * std::sin(phi), z};
}

Quaternion Random::NextRotation() {
  // Shoemake's method: uniform over the rotations.
  const float u1 = NextValue();
  const float u2 = NextValue() * 2.0f * Mathf::PI;
  const float u3 = NextValue() * 2.0f * Mathf::PI;
  const float a = std::sqrt(1.0f - u1);
  const float b = std::sqrt(u1);
  return Quaternion::Normalize({a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)});
}

Color Random::NextColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                           float valueMax, float alphaMin, float alphaMax) {
  const float h = Mathf::Lerp(hueMin, hueMax, NextValue());
  const float s = Mathf::Lerp(saturationMin, saturationMax, NextValue());
  const float v = Mathf::Lerp(valueMin, valueMax, NextValue());
  Color c = Color::HSVToRGB(h, s, v);
  c.a = Mathf::Lerp(alphaMin, alphaMax, NextValue());
  return c;
}

Random& Random::Default() {
  static Random instance(kDefaultSeed);
  return instance;
}

}  // namespace engine
