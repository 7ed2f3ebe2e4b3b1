#pragma once
// A 4x4 matrix acting on column vectors (M * v), stored column by column. Field mRC is row R,
// column C. Camera builders follow the usual engine convention: Perspective and Ortho give a
// clip space with z in [-1, 1] for a view space that looks down -z (the world-to-camera matrix
// flips z: Scale(1, 1, -1) * inverse(camera TRS)).
#include <iosfwd>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
  // Column-major: m00 m10 m20 m30 is column 0.
  float m00 = 0.0f, m10 = 0.0f, m20 = 0.0f, m30 = 0.0f;
  float m01 = 0.0f, m11 = 0.0f, m21 = 0.0f, m31 = 0.0f;
  float m02 = 0.0f, m12 = 0.0f, m22 = 0.0f, m32 = 0.0f;
  float m03 = 0.0f, m13 = 0.0f, m23 = 0.0f, m33 = 0.0f;

  constexpr Matrix4x4() = default;
  // From four columns.
  Matrix4x4(Vector4 column0, Vector4 column1, Vector4 column2, Vector4 column3);

  static Matrix4x4 identity();
  static Matrix4x4 zero() { return {}; }

  // Element by column-major index 0..15 (index = row + 4 * column); out of range reads m33.
  float& operator[](int index);
  float operator[](int index) const;
  float& operator()(int row, int column) { return (*this)[row + 4 * column]; }
  float operator()(int row, int column) const { return (*this)[row + 4 * column]; }

  Vector4 GetColumn(int index) const;
  Vector4 GetRow(int index) const;
  void SetColumn(int index, Vector4 column);
  void SetRow(int index, Vector4 row);

  // The zero matrix when this one is singular.
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
  float determinant() const;
  bool isIdentity() const;
  // The translation column.
  Vector3 GetPosition() const { return {m03, m13, m23}; }

  // Full projective transform (divides by w).
  Vector3 MultiplyPoint(Vector3 point) const;
  // Affine transform: rotation, scale and translation, no projection.
  Vector3 MultiplyPoint3x4(Vector3 point) const;
  // Direction: rotation and scale only.
  Vector3 MultiplyVector(Vector3 vector) const;

  // Translation * rotation * scale: scales first, then rotates, then moves.
  static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  static Matrix4x4 Translate(Vector3 position);
  static Matrix4x4 Rotate(Quaternion rotation);
  static Matrix4x4 Scale(Vector3 scale);
  // fieldOfView: vertical, degrees; aspect = width / height.
  static Matrix4x4 Perspective(float fieldOfView, float aspect, float zNear, float zFar);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
  // Object-to-world matrix of an object at `from` whose forward points at `to` (not a view matrix).
  static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& m, Vector4 v);
// Exact element-wise comparison.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

std::ostream& operator<<(std::ostream& os, const Matrix4x4& m);

}  // namespace engine
