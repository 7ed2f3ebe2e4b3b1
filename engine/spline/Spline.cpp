/*
 * Turns a percent into a position or a full sample on a list of points. The percent is first split
 * into a segment and a local t, then the curve kind picks the formula for that segment. A full
 * sample adds a direction, an up vector square to it, a size and a colour. The segment helpers
 * expect at least two points, so the public entry points deal with shorter lists before calling
 * them. Nothing is cached: each call works from the points as they are.
 */
#include "engine/spline/Spline.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Any unit vector perpendicular to `v` (v is unit length).
Vector3 AnyPerpendicular(Vector3 v) {
  // An axis almost parallel to v would leave a cross product near zero, so forward takes over once
  // v is within about 8 degrees of vertical.
  const Vector3 axis = std::fabs(v.y) < 0.99f ? Vector3::up() : Vector3::forward();
  return Vector3::Cross(v, Vector3::Cross(axis, v)).normalized();
}

}  // namespace

int Spline::segmentCount() const {
  const int n = static_cast<int>(points.size());
  if (n < 2) return 0;
  return isClosed() ? n : n - 1;
}

// With three segments, 0.5 gives x = 1.5, so segment 1 and t = 0.5. At 1.0 x is 3, which is held
// to segment 2 with t = 1, the end of the last segment. Needs at least one segment, or the index
// comes out as -1.
void Spline::Locate(double percent, int& segment, float& t) const {
  const int segments = segmentCount();
  const double x = std::clamp(percent, 0.0, 1.0) * segments;
  segment = std::min(static_cast<int>(std::floor(x)), segments - 1);
  t = static_cast<float>(x - segment);
}

const SplinePoint& Spline::PointAt(int index) const {
  const int n = static_cast<int>(points.size());
  if (index >= n) index -= n;  // callers step at most one point past either end
  if (index < 0) index += n;
  return points[static_cast<size_t>(index)];
}

// Mirrors the neighbour through the end point on an open spline: first points at x = 0 and x = 2
// give a control at x = -2. That needs two points.
Vector3 Spline::ControlPosition(int index) const {
  const int n = static_cast<int>(points.size());
  if (isClosed() || (index >= 0 && index < n)) return PointAt(index).position;
  if (index < 0) return 2.f * points[0].position - points[1].position;
  return 2.f * points[static_cast<size_t>(n - 1)].position - points[static_cast<size_t>(n - 2)].position;
}

Vector3 Spline::SegmentPosition(int segment, float t) const {
  switch (type) {
    case Type::Linear:
      return Vector3::LerpUnclamped(PointAt(segment).position, PointAt(segment + 1).position, t);
    case Type::Bezier: {
      const SplinePoint& a = PointAt(segment);
      // tangent2 is the handle leaving a and tangent the one arriving at b; both are positions,
      // not offsets.
      const SplinePoint& b = PointAt(segment + 1);
      const float u = 1.f - t;
      return (u * u * u) * a.position + (3.f * u * u * t) * a.tangent2 + (3.f * u * t * t) * b.tangent +
             (t * t * t) * b.position;
    }
    case Type::CatmullRom: {
      const Vector3 p0 = ControlPosition(segment - 1), p1 = ControlPosition(segment);
      const Vector3 p2 = ControlPosition(segment + 1), p3 = ControlPosition(segment + 2);
      const float t2 = t * t, t3 = t2 * t;
      return 0.5f * (2.f * p1 + (p2 - p0) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                     (3.f * p1 - p0 - 3.f * p2 + p3) * t3);
    }
  }
  return Vector3::zero();
}

// Differentiates by the segment's t, so its length is not a speed per percent; Evaluate uses just
// the direction.
Vector3 Spline::SegmentDerivative(int segment, float t) const {
  switch (type) {
    case Type::Linear:
      return PointAt(segment + 1).position - PointAt(segment).position;
    case Type::Bezier: {
      const SplinePoint& a = PointAt(segment);
      const SplinePoint& b = PointAt(segment + 1);
      const float u = 1.f - t;
      return (3.f * u * u) * (a.tangent2 - a.position) + (6.f * u * t) * (b.tangent - a.tangent2) +
             (3.f * t * t) * (b.position - b.tangent);
    }
    case Type::CatmullRom: {
      const Vector3 p0 = ControlPosition(segment - 1), p1 = ControlPosition(segment);
      const Vector3 p2 = ControlPosition(segment + 1), p3 = ControlPosition(segment + 2);
      return 0.5f * ((p2 - p0) + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * (2.f * t) +
                     (3.f * p1 - p0 - 3.f * p2 + p3) * (3.f * t * t));
    }
  }
  return Vector3::forward();
}

Vector3 Spline::EvaluatePosition(double percent) const {
  if (points.empty()) return Vector3::zero();
  if (points.size() == 1) return points[0].position;
  int segment = 0;
  float t = 0.f;
  Locate(percent, segment, t);
  return SegmentPosition(segment, t);
}

void Spline::Evaluate(double percent, SplineSample& out) const {
  out.percent = std::clamp(percent, 0.0, 1.0);
  if (points.size() < 2) {
    out.position = points.empty() ? Vector3::zero() : points[0].position;
    out.forward = Vector3::forward();
    out.up = points.empty() ? Vector3::up() : points[0].normal.normalized();
    if (out.up.sqrMagnitude() < 0.5f) out.up = Vector3::up();
    out.size = points.empty() ? 1.f : points[0].size;
    out.color = points.empty() ? Color::white() : points[0].color;
    return;
  }
  int segment = 0;
  float t = 0.f;
  Locate(out.percent, segment, t);
  const SplinePoint& a = PointAt(segment);
  const SplinePoint& b = PointAt(segment + 1);
  out.position = SegmentPosition(segment, t);

  // A Bezier handle lying on its point gives a zero derivative there: look a little inside the
  // segment, then fall back to the chord.
  Vector3 forward = SegmentDerivative(segment, t);
  if (forward.sqrMagnitude() < 1e-12f) forward = SegmentDerivative(segment, t < 0.5f ? t + 1e-3f : t - 1e-3f);
  if (forward.sqrMagnitude() < 1e-12f) forward = b.position - a.position;
  forward = forward.normalized();
  if (forward.sqrMagnitude() < 0.5f) forward = Vector3::forward();
  out.forward = forward;

  // Removing the part of the normal along forward leaves up square to it: normal (0, 1, 0) and
  // forward (0, 0.6, 0.8) leave (0, 0.64, -0.48), normalized to (0, 0.8, -0.6). A normal parallel
  // to forward leaves nothing, hence the fallback.
  Vector3 normal = Vector3::LerpUnclamped(a.normal, b.normal, t);
  Vector3 up = normal - forward * Vector3::Dot(normal, forward);
  up = up.sqrMagnitude() > 1e-10f ? up.normalized() : AnyPerpendicular(forward);
  out.up = up;
  out.size = Mathf::LerpUnclamped(a.size, b.size, t);
  out.color = Color::LerpUnclamped(a.color, b.color, t);
}

}  // namespace engine
