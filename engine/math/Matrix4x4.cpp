/*
 * Builds and applies 4x4 transforms for column vectors, stored column by column. Inverse,
 * transpose, determinant, products and projections go through glm by copying the sixteen floats
 * across and back, while TRS and the point and vector multiplications are written out on the named
 * fields. Translate, Rotate, Scale and LookAt are all special cases of TRS.
 */
#include "engine/math/Matrix4x4.h"

#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <ostream>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Both store columns one after another, so the conversion is a copy.
glm::mat4 ToGlm(const Matrix4x4& m) {
  glm::mat4 g;
  std::memcpy(static_cast<void*>(&g), static_cast<const void*>(&m), sizeof(float) * 16);
  return g;
}

Matrix4x4 FromGlm(const glm::mat4& g) {
  Matrix4x4 m;
  std::memcpy(static_cast<void*>(&m), static_cast<const void*>(&g), sizeof(float) * 16);
  return m;
}

// The memcpy calls above move exactly sixteen floats; these checks stop the build if either type
// gains padding or another size.
static_assert(sizeof(Matrix4x4) == sizeof(float) * 16, "Matrix4x4 must be 16 packed floats");
static_assert(sizeof(glm::mat4) == sizeof(float) * 16, "glm::mat4 must be 16 packed floats");

}  // namespace

Matrix4x4::Matrix4x4(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3) {
  SetColumn(0, c0);
  SetColumn(1, c1);
  SetColumn(2, c2);
  SetColumn(3, c3);
}

Matrix4x4 Matrix4x4::identity() {
  Matrix4x4 m;
  // Writes only the diagonal and relies on a new matrix having zeros elsewhere.
  m.m00 = m.m11 = m.m22 = m.m33 = 1.0f;
  return m;
}

// By name rather than by pointer arithmetic across the fields.
float& Matrix4x4::operator[](int index) {
  // The index is row + 4 * column, and field names give row then column: index 6 is row 2, column
  // 1, so m21. An index outside 0 to 15 falls through to m33.
  switch (index) {
    case 0: return m00;
    case 1: return m10;
    case 2: return m20;
    case 3: return m30;
    case 4: return m01;
    case 5: return m11;
    case 6: return m21;
    case 7: return m31;
    case 8: return m02;
    case 9: return m12;
    case 10: return m22;
    case 11: return m32;
    case 12: return m03;
    case 13: return m13;
    case 14: return m23;
    default: return m33;
  }
}

// Casting const away lets both overloads share one switch; the element is only read here.
float Matrix4x4::operator[](int index) const { return const_cast<Matrix4x4&>(*this)[index]; }

Vector4 Matrix4x4::GetColumn(int i) const { return {(*this)(0, i), (*this)(1, i), (*this)(2, i), (*this)(3, i)}; }
Vector4 Matrix4x4::GetRow(int i) const { return {(*this)(i, 0), (*this)(i, 1), (*this)(i, 2), (*this)(i, 3)}; }

void Matrix4x4::SetColumn(int i, Vector4 c) {
  (*this)(0, i) = c.x;
  (*this)(1, i) = c.y;
  (*this)(2, i) = c.z;
  (*this)(3, i) = c.w;
}

void Matrix4x4::SetRow(int i, Vector4 r) {
  (*this)(i, 0) = r.x;
  (*this)(i, 1) = r.y;
  (*this)(i, 2) = r.z;
  (*this)(i, 3) = r.w;
}

Matrix4x4 Matrix4x4::inverse() const {
  const glm::mat4 g = ToGlm(*this);
  // Computed up front so that a zero or non-finite determinant yields the zero matrix. Callers can
  // test for that result instead of looking for infinities.
  const float det = glm::determinant(g);
  // A singular matrix has no inverse; dividing by its determinant would give infinities.
  if (det == 0.0f || !std::isfinite(det)) return zero();
  return FromGlm(glm::inverse(g));
}

Matrix4x4 Matrix4x4::transpose() const { return FromGlm(glm::transpose(ToGlm(*this))); }

float Matrix4x4::determinant() const { return glm::determinant(ToGlm(*this)); }

// Exact, since the comparison has no tolerance: a product that rounds to 0.9999999 on the diagonal
// is not an identity.
bool Matrix4x4::isIdentity() const { return *this == identity(); }

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  const float x = m00 * p.x + m01 * p.y + m02 * p.z + m03;
  const float y = m10 * p.x + m11 * p.y + m12 * p.z + m13;
  const float z = m20 * p.x + m21 * p.y + m22 * p.z + m23;
  const float w = m30 * p.x + m31 * p.y + m32 * p.z + m33;
  // The perspective divide. With a bottom row of 0, 0, 0, 1, w is 1 and nothing changes; a point
  // whose w is 0 gives infinities or NaN.
  const float inv = 1.0f / w;
  return {x * inv, y * inv, z * inv};
}

// Skips the bottom row and the divide, so it matches MultiplyPoint only when that row is 0, 0, 0,
// 1. Use MultiplyPoint for projections.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
          m20 * p.x + m21 * p.y + m22 * p.z + m23};
}

// Leaves out the fourth column, so directions are rotated and scaled but not moved.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z, m20 * v.x + m21 * v.y + m22 * v.z};
}

Matrix4x4 Matrix4x4::TRS(Vector3 pos, Quaternion q, Vector3 s) {
  // The products below describe a pure rotation only for a unit quaternion; another length would
  // add scale.
  q = Quaternion::Normalize(q);
  const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
  const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
  const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
  const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
  Matrix4x4 m;
  // Each of the first three columns is a rotated axis times its scale, so a point is scaled first,
  // then rotated, then moved. For a quarter turn about z, zz and wz are both 1: m00 is 0 and m10
  // is 1, which sends x to y.
  m.m00 = (1.0f - (yy + zz)) * s.x;
  m.m10 = (xy + wz) * s.x;
  m.m20 = (xz - wy) * s.x;
  m.m01 = (xy - wz) * s.y;
  m.m11 = (1.0f - (xx + zz)) * s.y;
  m.m21 = (yz + wx) * s.y;
  m.m02 = (xz + wy) * s.z;
  m.m12 = (yz - wx) * s.z;
  m.m22 = (1.0f - (xx + yy)) * s.z;
  m.m03 = pos.x;
  m.m13 = pos.y;
  m.m23 = pos.z;
  m.m33 = 1.0f;
  return m;
}

Matrix4x4 Matrix4x4::Translate(Vector3 position) { return TRS(position, Quaternion::identity(), Vector3::one()); }
Matrix4x4 Matrix4x4::Rotate(Quaternion rotation) { return TRS(Vector3::zero(), rotation, Vector3::one()); }
Matrix4x4 Matrix4x4::Scale(Vector3 scale) { return TRS(Vector3::zero(), Quaternion::identity(), scale); }

Matrix4x4 Matrix4x4::Perspective(float fieldOfView, float aspect, float zNear, float zFar) {
  // glm expects the vertical angle in radians. The RH_NO form is right-handed, looks down negative
  // z and maps depth to [-1, 1]; zNear and zFar must differ.
  return FromGlm(glm::perspectiveRH_NO(fieldOfView * Mathf::Deg2Rad, aspect, zNear, zFar));
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  return FromGlm(glm::orthoRH_NO(left, right, bottom, top, zNear, zFar));
}

// Gives the transform that places an object at from, with from itself as the fourth column. It is
// not a view matrix as glm::lookAt would return; a camera needs the inverse.
Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
  return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

// With column vectors the right-hand matrix acts first: (a * b) * v equals a * (b * v).
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) { return FromGlm(ToGlm(a) * ToGlm(b)); }

// Returns w as computed, leaving the divide to the caller.
Vector4 operator*(const Matrix4x4& m, Vector4 v) {
  return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w, m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
          m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w, m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

// Compares exactly, element by element, so a matrix holding a NaN is not even equal to itself.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
  for (int i = 0; i < 16; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

std::ostream& operator<<(std::ostream& os, const Matrix4x4& m) {
  for (int r = 0; r < 4; ++r) {
    os << (r == 0 ? "[" : " ");
    // Prints row by row, although storage runs down the columns.
    for (int c = 0; c < 4; ++c) os << m(r, c) << (c < 3 ? ", " : "");
    os << (r == 3 ? "]" : "\n");
  }
  return os;
}

}  // namespace engine
