#pragma once
// A rotation as a unit quaternion. Angles are in degrees. Euler angles apply z first, then x,
// then y (q = qy * qx * qz), about the fixed axes; positive angles turn by the left-hand rule
// (Euler(0, 90, 0) turns forward into right, Euler(90, 0, 0) turns forward into down).
#include <iosfwd>

#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
  constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

  // Degrees, each in [0, 360). At the poles (x = +-90) z is reported as 0.
  Vector3 eulerAngles() const;
  void SetEulerAngles(Vector3 euler) { *this = Euler(euler); }
  Quaternion normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }
  // angle in degrees [0, 360]; axis is (1, 0, 0) for the identity.
  void ToAngleAxis(float& angle, Vector3& axis) const;

  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
  // Identity for a zero axis.
  static Quaternion AngleAxis(float angle, Vector3 axis);
  // Rotation whose forward (+z) is `forward` and whose up is as close to `upwards` as possible.
  // Identity for a zero forward; when forward and up are parallel, the shortest turn from +z.
  static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up());
  // Shortest rotation turning the direction `from` into `to`.
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);  // t clamped to [0, 1]
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  // Normalised linear blend along the shorter arc.
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);  // t clamped to [0, 1]
  static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
  // Turns from towards to by at most maxDegreesDelta degrees; lands exactly on `to`.
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
  static Quaternion Inverse(Quaternion q);
  // Angle in degrees [0, 180] between two rotations.
  static float Angle(Quaternion a, Quaternion b);
  static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Identity for a (near) zero quaternion.
  static Quaternion Normalize(Quaternion q);
};

// Composition: (a * b) applies b first, then a.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
constexpr Quaternion& operator*=(Quaternion& a, Quaternion b) { return a = a * b; }
// Rotates the point (or direction) v.
constexpr Vector3 operator*(Quaternion q, Vector3 v) {
  const Vector3 u{q.x, q.y, q.z};
  const Vector3 t = 2.0f * Vector3::Cross(u, v);
  return v + q.w * t + Vector3::Cross(u, t);
}
// The same rotation (q and -q count as equal).
bool operator==(Quaternion a, Quaternion b);
inline bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }

std::ostream& operator<<(std::ostream& os, Quaternion q);

}  // namespace engine
