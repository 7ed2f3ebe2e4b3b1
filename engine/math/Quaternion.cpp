/*
 * Converts between quaternions and Euler angles, axis-angle pairs and direction vectors, and
 * blends, inverts and compares rotations. Trigonometry runs in double and is narrowed to float at
 * the end. Degenerate input is tested before the divisions it would spoil, and often answers with
 * identity. LookRotation builds an orthonormal basis for FromBasis or falls back on
 * FromToRotation, while RotateTowards measures with Angle and steps with SlerpUnclamped.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

constexpr double kDeg2RadD = 3.14159265358979323846 / 180.0;
constexpr double kRad2DegD = 180.0 / 3.14159265358979323846;

// Degrees into [0, 360); a value that rounds up to 360 reads 0.
float WrapDegrees(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d < 0.0) d += 360.0;
  float f = static_cast<float>(d);
  // A tiny negative such as -1e-10 becomes just under 360 in double and rounds to 360 as a float,
  // so the upper bound is tested after the cast.
  if (f >= 360.0f || f == 0.0f) f = 0.0f;  // also folds -0 into 0
  return f;
}

// Rotation from an orthonormal basis given as the matrix's three columns.
Quaternion FromBasis(Vector3 c0, Vector3 c1, Vector3 c2) {
  const double m00 = c0.x, m10 = c0.y, m20 = c0.z;
  const double m01 = c1.x, m11 = c1.y, m21 = c1.z;
  const double m02 = c2.x, m12 = c2.y, m22 = c2.z;
  const double trace = m00 + m11 + m22;
  double qx, qy, qz, qw;
  // Divide by the largest of the four candidates for accuracy.
  if (trace > 0.0) {
    // For a rotation matrix trace + 1 equals 4 * qw * qw, so s is 4 * qw and the off-diagonal
    // differences divided by s give the other parts. The identity has trace 3, s = 4 and qw = 1.
    // The other branches do the same with qx, qy or qz as the divisor.
    const double s = std::sqrt(trace + 1.0) * 2.0;
    qw = 0.25 * s;
    qx = (m21 - m12) / s;
    qy = (m02 - m20) / s;
    qz = (m10 - m01) / s;
  } else if (m00 > m11 && m00 > m22) {
    const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
    qw = (m21 - m12) / s;
    qx = 0.25 * s;
    qy = (m01 + m10) / s;
    qz = (m02 + m20) / s;
  } else if (m11 > m22) {
    const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
    qw = (m02 - m20) / s;
    qx = (m01 + m10) / s;
    qy = 0.25 * s;
    qz = (m12 + m21) / s;
  } else {
    const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
    qw = (m10 - m01) / s;
    qx = (m02 + m20) / s;
    qy = (m12 + m21) / s;
    qz = 0.25 * s;
  }
  return Quaternion::Normalize(
      {static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz), static_cast<float>(qw)});
}

}  // namespace

Quaternion Quaternion::Normalize(Quaternion q) {
  const float mag = std::sqrt(Dot(q, q));
  // Written as a negated comparison so that a NaN length also yields identity.
  if (!(mag > 1e-20f) || !std::isfinite(mag)) return identity();
  return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
  const double mag = std::sqrt(double(axis.x) * axis.x + double(axis.y) * axis.y + double(axis.z) * axis.z);
  if (!(mag > 1e-20)) return identity();
  const double half = angle * kDeg2RadD * 0.5;
  // Dividing by mag here normalises the axis, so callers may pass one of any length.
  const double s = std::sin(half) / mag;
  return {static_cast<float>(axis.x * s), static_cast<float>(axis.y * s), static_cast<float>(axis.z * s),
          static_cast<float>(std::cos(half))};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
  Quaternion q = Normalize(*this);
  const double sinHalf = std::sqrt(double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z);
  if (sinHalf < 1e-12) {
    angle = 0.0f;
    axis = Vector3::right();
    return;
  }
  // atan2 keeps the sign of w, so a negative w gives an angle above 180 instead of folding it
  // back.
  angle = static_cast<float>(2.0 * std::atan2(sinHalf, double(q.w)) * kRad2DegD);
  axis = Vector3(static_cast<float>(q.x / sinHalf), static_cast<float>(q.y / sinHalf),
                 static_cast<float>(q.z / sinHalf));
}

Quaternion Quaternion::Euler(float x, float y, float z) {
  // q = qy * qx * qz, written out in double to keep round trips tight.
  const double hx = x * kDeg2RadD * 0.5, hy = y * kDeg2RadD * 0.5, hz = z * kDeg2RadD * 0.5;
  const double cx = std::cos(hx), sx = std::sin(hx);
  const double cy = std::cos(hy), sy = std::sin(hy);
  const double cz = std::cos(hz), sz = std::sin(hz);
  const double qw = cy * cx * cz + sy * sx * sz;
  const double qx = cy * sx * cz + sy * cx * sz;
  const double qy = sy * cx * cz - cy * sx * sz;
  const double qz = cy * cx * sz - sy * sx * cz;
  return {static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz), static_cast<float>(qw)};
}

Vector3 Quaternion::eulerAngles() const {
  const Quaternion n = Normalize(*this);
  const double x = n.x, y = n.y, z = n.z, w = n.w;
  // Elements of R = Ry * Rx * Rz: m12 = -sin(ex), m02 / m22 give ey, m10 / m11 give ez.
  const double m12 = 2.0 * (y * z - w * x);
  // Rounding can push the sine slightly past 1, where asin would return NaN.
  const double sinX = std::clamp(-m12, -1.0, 1.0);
  double ex, ey, ez;
  if (std::fabs(sinX) < 0.9999999) {
    ex = std::asin(sinX);
    ey = std::atan2(2.0 * (x * z + w * y), 1.0 - 2.0 * (x * x + y * y));
    ez = std::atan2(2.0 * (x * y + w * z), 1.0 - 2.0 * (x * x + z * z));
  } else {
    // Looking straight up or down: y and z turn about the same axis; report it all as y.
    ex = sinX > 0.0 ? 3.14159265358979323846 / 2.0 : -3.14159265358979323846 / 2.0;
    // At x = 90 this gives y - z, at x = -90 it gives y + z: Euler(90, 30, 10) reads back as (90,
    // 20, 0).
    ey = std::atan2(-2.0 * (x * z - w * y), 1.0 - 2.0 * (y * y + z * z));
    ez = 0.0;
  }
  return {WrapDegrees(ex * kRad2DegD), WrapDegrees(ey * kRad2DegD), WrapDegrees(ez * kRad2DegD)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
  const Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity();
  Vector3 right = Vector3::Cross(upwards, f);
  // With parallel inputs the cross product vanishes and cannot be normalised into a right axis. A
  // very short upwards vector ends up here too.
  if (right.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward(), f);
  right = right / right.magnitude();
  const Vector3 up = Vector3::Cross(f, right);
  return FromBasis(right, up, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  const Vector3 a = from.normalized();
  const Vector3 b = to.normalized();
  if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
  const float d = Vector3::Dot(a, b);
  if (d >= 1.0f - 1e-7f) return identity();
  if (d <= -1.0f + 1e-6f) {
    // Opposite: half a turn about any axis perpendicular to from.
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    // When from lies along x the first cross product is zero, so the up axis takes over.
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    axis.Normalize();
    return {axis.x, axis.y, axis.z, 0.0f};
  }
  const Vector3 c = Vector3::Cross(a, b);
  // c has length sin(angle) and 1 + d is 2 * cos(angle / 2) squared, so both share the factor 2 *
  // cos(angle / 2), which Normalize removes. A 90 degree turn gives lengths 1 and 1, hence 0.707
  // each. Opposite directions would give all zeros, so they are handled above.
  return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  double dot = double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z + double(a.w) * b.w;
  // Along the shorter arc.
  if (dot < 0.0) {
    // Negating all four parts leaves the rotation unchanged but makes the dot product positive.
    b = {-b.x, -b.y, -b.z, -b.w};
    dot = -dot;
  }
  double wa, wb;
  // Nearly equal rotations make sin(theta) approach zero, so linear weights replace the division.
  if (dot > 0.9999995) {
    wa = 1.0 - t;
    wb = t;
  } else {
    const double theta = std::acos(std::min(dot, 1.0));
    const double s = std::sin(theta);
    wa = std::sin((1.0 - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  return Normalize({static_cast<float>(wa * a.x + wb * b.x), static_cast<float>(wa * a.y + wb * b.y),
                    static_cast<float>(wa * a.z + wb * b.z), static_cast<float>(wa * a.w + wb * b.w)});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
  if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::Inverse(Quaternion q) {
  const float n = Dot(q, q);
  if (!(n > 0.0f)) return identity();
  // Dividing by the squared length inverts non-unit input as well: (0, 0, 0, 2) gives w = 0.5.
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // From the relative rotation's half-angle by atan2: exact for small angles, where acos of the
  // dot product would lose all precision.
  const Quaternion r = Inverse(Normalize(a)) * Normalize(b);
  const double v = std::sqrt(double(r.x) * r.x + double(r.y) * r.y + double(r.z) * r.z);
  // fabs treats r and -r as one rotation, which keeps the result at 180 or below.
  const double angle = 2.0 * std::atan2(v, std::fabs(double(r.w))) * kRad2DegD;
  return static_cast<float>(angle);
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  // Returning here also avoids 0 / 0 in the fraction below when maxDegreesDelta is negative or
  // zero.
  if (angle == 0.0f) return to;
  if (maxDegreesDelta >= angle) return to;
  // With 90 degrees between them and a limit of 30, t is 1/3. A negative limit gives a negative t
  // and turns away from to.
  return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

// A tolerance, not an exact test: unit quaternions up to about 0.16 degrees apart count as equal,
// so equality is not transitive.
bool operator==(Quaternion a, Quaternion b) { return Quaternion::Dot(a, b) > 0.999999f || Quaternion::Dot(a, b) < -0.999999f; }

std::ostream& operator<<(std::ostream& os, Quaternion q) {
  return os << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

}  // namespace engine
