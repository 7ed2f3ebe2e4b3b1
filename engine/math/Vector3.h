#pragma once
// A 3D value vector. Left-handed: x right, y up, z forward.
#include <cmath>
#include <iosfwd>

#include "engine/math/Vector2.h"

namespace engine {

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
  // Implicit both ways, as the engine idiom: z = 0 from a Vector2, z dropped to a Vector2.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}
  constexpr operator Vector2() const { return {x, y}; }

  static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

  // Index 0 x, 1 y, 2 z; any other index reads z (no bounds fault).
  constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  // Unit vector in the same direction; zero when the length is below 1e-5.
  Vector3 normalized() const;
  void Normalize() { *this = normalized(); }
  void Set(float x_, float y_, float z_) { x = x_; y = y_; z = z_; }

  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static Vector3 Normalize(Vector3 v) { return v.normalized(); }
  static float Magnitude(Vector3 v) { return v.magnitude(); }
  static constexpr float SqrMagnitude(Vector3 v) { return v.sqrMagnitude(); }
  static float Distance(Vector3 a, Vector3 b);
  static Vector3 Lerp(Vector3 a, Vector3 b, float t);  // t clamped to [0, 1]
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  // Moves at most maxDistanceDelta towards target, never past it.
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
  // Critically damped spring towards target. smoothTime: about the time to reach it (s, >= 1e-4);
  // maxSpeed: units per second; deltaTime: the step (s), passed by the caller. Never overshoots the
  // target; a step of deltaTime <= 0 changes nothing.
  static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
  static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float deltaTime);
  static Vector3 ClampMagnitude(Vector3 v, float maxLength);
  // Unsigned angle in degrees, [0, 180]; 0 when either vector is (near) zero.
  static float Angle(Vector3 from, Vector3 to);
  // Angle in degrees, signed by the side of axis the rotation from -> to turns (left-hand rule).
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
  static Vector3 Project(Vector3 v, Vector3 onNormal);
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
  static Vector3 Reflect(Vector3 inDirection, Vector3 inNormal);
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vector3 Min(Vector3 a, Vector3 b) {
    return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
  }
  static Vector3 Max(Vector3 a, Vector3 b) {
    return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
  }
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
constexpr Vector3 operator*(Vector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
constexpr Vector3 operator*(float d, Vector3 a) { return {a.x * d, a.y * d, a.z * d}; }
constexpr Vector3 operator/(Vector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }
// No component-wise product here: without these, Vector3 * Vector3 would quietly go through the
// Vector2 conversion and drop z. Use Vector3::Scale.
Vector3 operator*(Vector3 a, Vector3 b) = delete;
Vector3 operator/(Vector3 a, Vector3 b) = delete;
constexpr Vector3& operator+=(Vector3& a, Vector3 b) { return a = a + b; }
constexpr Vector3& operator-=(Vector3& a, Vector3 b) { return a = a - b; }
constexpr Vector3& operator*=(Vector3& a, float d) { return a = a * d; }
constexpr Vector3& operator/=(Vector3& a, float d) { return a = a / d; }
// Approximate: equal when the squared distance is below 1e-10.
constexpr bool operator==(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < 9.99999944e-11f; }
constexpr bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }

std::ostream& operator<<(std::ostream& os, Vector3 v);

}  // namespace engine
