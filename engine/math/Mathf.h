#pragma once
// Scalar maths in float, with the engine's rules (rounding half to even, saturating casts,
// angles in degrees where named so).
#include <cmath>
#include <initializer_list>
#include <limits>

namespace engine {

struct Mathf {
  static constexpr float PI = 3.14159274f;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  // The smallest positive float (a denormal), not the machine epsilon.
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

  static float Abs(float f) { return std::fabs(f); }
  static int Abs(int v) { return v < 0 ? (v == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -v) : v; }
  static constexpr float Min(float a, float b) { return a < b ? a : b; }
  static constexpr int Min(int a, int b) { return a < b ? a : b; }
  static constexpr float Max(float a, float b) { return a > b ? a : b; }
  static constexpr int Max(int a, int b) { return a > b ? a : b; }
  // Of a list; 0 for an empty list.
  static float Min(std::initializer_list<float> values);
  static int Min(std::initializer_list<int> values);
  static float Max(std::initializer_list<float> values);
  static int Max(std::initializer_list<int> values);
  // 1 for f >= 0 (and for +0 and -0), -1 otherwise.
  static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

  static float Sqrt(float f) { return std::sqrt(f); }
  static float Pow(float f, float p) { return std::pow(f, p); }
  static float Exp(float p) { return std::exp(p); }
  static float Log(float f) { return std::log(f); }
  static float Log(float f, float p) { return std::log(f) / std::log(p); }
  static float Log10(float f) { return std::log10(f); }
  static float Sin(float f) { return std::sin(f); }
  static float Cos(float f) { return std::cos(f); }
  static float Tan(float f) { return std::tan(f); }
  static float Asin(float f) { return std::asin(f); }
  static float Acos(float f) { return std::acos(f); }
  static float Atan(float f) { return std::atan(f); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }

  static float Floor(float f) { return std::floor(f); }
  static float Ceil(float f) { return std::ceil(f); }
  // Half to even: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2.
  static float Round(float f) { return std::nearbyint(f); }
  // Truncation toward zero, saturating at the int limits; NaN gives 0. Every float-to-int cast
  // goes through this (a plain cast out of range is undefined behaviour).
  static constexpr int FloatToIntSaturating(float f) {
    if (!(f == f)) return 0;
    if (f >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (f <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(f);
  }
  static int FloorToInt(float f) { return FloatToIntSaturating(std::floor(f)); }
  static int CeilToInt(float f) { return FloatToIntSaturating(std::ceil(f)); }
  // Half to even, saturating.
  static int RoundToInt(float f) { return FloatToIntSaturating(std::nearbyint(f)); }

  static constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
  }
  static constexpr int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
  static constexpr float Clamp01(float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }

  static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Lerp in degrees along the shorter way round.
  static float LerpAngle(float a, float b, float t);
  // Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
  static constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
  }
  static constexpr float MoveTowards(float current, float target, float maxDelta) {
    const float d = target - current;
    if ((d < 0.0f ? -d : d) <= maxDelta) return target;
    return current + Sign(d) * maxDelta;
  }
  // Degrees; moves along the shorter way round and lands exactly on target.
  static float MoveTowardsAngle(float current, float target, float maxDelta);
  // Hermite ease between from and to; t clamped to [0, 1].
  static constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
  }
  // Critically damped spring (see Vector3::SmoothDamp). deltaTime is passed by the caller; a step
  // of deltaTime <= 0 changes nothing. Never overshoots the target.
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                          float deltaTime);
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, Infinity, deltaTime);
  }
  // SmoothDamp in degrees along the shorter way round.
  static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                               float deltaTime);
  static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                               float deltaTime) {
    return SmoothDampAngle(current, target, currentVelocity, smoothTime, Infinity, deltaTime);
  }

  // |a - b| < max(1e-6 * max(|a|, |b|), 8 * Epsilon).
  static bool Approximately(float a, float b) {
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
  }
  // Shortest signed difference target - current in degrees, in (-180, 180].
  static float DeltaAngle(float current, float target);
  // t wrapped into [0, length] (t - floor(t / length) * length); 0 when length <= 0.
  static float Repeat(float t, float length);
  // t bounced between 0 and length; 0 when length <= 0.
  static float PingPong(float t, float length);

  static constexpr bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
  // Smallest power of two >= value: 0 for value <= 0, saturating at 2^30.
  static int NextPowerOfTwo(int value);
  // Nearest power of two (ties go up): 0 for value <= 0, saturating at 2^30.
  static int ClosestPowerOfTwo(int value);
};

}  // namespace engine
