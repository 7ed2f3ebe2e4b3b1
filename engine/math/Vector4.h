#pragma once
// A 4D value vector (shader parameters, homogeneous points).
#include <cmath>
#include <iosfwd>

#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_), w(0.0f) {}
  // Implicit both ways, as the engine idiom: missing parts are 0, extra parts are dropped.
  constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}
  constexpr operator Vector3() const { return {x, y, z}; }

  static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

  // Index 0 x, 1 y, 2 z, 3 w; any other index reads w (no bounds fault).
  constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
  constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  // Unit vector in the same direction; zero when the length is below 1e-5.
  Vector4 normalized() const;
  void Normalize() { *this = normalized(); }

  static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static float Distance(Vector4 a, Vector4 b) { return (Vector4{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}).magnitude(); }
  static Vector4 Lerp(Vector4 a, Vector4 b, float t);  // t clamped to [0, 1]
  static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  }
  static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta);
  static Vector4 Project(Vector4 a, Vector4 b);
  static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
  static Vector4 Min(Vector4 a, Vector4 b) {
    return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z), std::fmin(a.w, b.w)};
  }
  static Vector4 Max(Vector4 a, Vector4 b) {
    return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z), std::fmax(a.w, b.w)};
  }
};

constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
constexpr Vector4 operator*(Vector4 a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
constexpr Vector4 operator*(float d, Vector4 a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
constexpr Vector4 operator/(Vector4 a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
// Component-wise products go through Vector4::Scale (see Vector3.h).
Vector4 operator*(Vector4 a, Vector4 b) = delete;
Vector4 operator/(Vector4 a, Vector4 b) = delete;
constexpr Vector4& operator+=(Vector4& a, Vector4 b) { return a = a + b; }
constexpr Vector4& operator-=(Vector4& a, Vector4 b) { return a = a - b; }
constexpr Vector4& operator*=(Vector4& a, float d) { return a = a * d; }
constexpr Vector4& operator/=(Vector4& a, float d) { return a = a / d; }
// Approximate: equal when the squared distance is below 1e-10.
constexpr bool operator==(Vector4 a, Vector4 b) { return (a - b).sqrMagnitude() < 9.99999944e-11f; }
constexpr bool operator!=(Vector4 a, Vector4 b) { return !(a == b); }

std::ostream& operator<<(std::ostream& os, Vector4 v);

}  // namespace engine
