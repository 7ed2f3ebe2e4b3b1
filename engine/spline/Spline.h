#pragma once
// The curve through a list of points, evaluated by percent. Percent runs over the parameter:
// each segment (point i to point i + 1, and the last point back to the first when closed) takes
// an equal share of 0..1, whatever its length. Distances along the curve are the computer's job
// (SplineComputer keeps the arc-length table); this type is plain maths on its points.
#include <vector>

#include "engine/spline/SplinePoint.h"
#include "engine/spline/SplineSample.h"

namespace engine {

class Spline {
 public:
  enum class Type { Bezier, CatmullRom, Linear };
  enum class Direction { Forward = 1, Backward = -1 };

  std::vector<SplinePoint> points;
  Type type = Type::CatmullRom;
  // Closing needs at least three points; with fewer the spline evaluates as open.
  bool closed = false;

  Spline() = default;
  Spline(Type type_, std::vector<SplinePoint> points_, bool closed_ = false)
      : points(std::move(points_)), type(type_), closed(closed_) {}

  bool isClosed() const { return closed && points.size() >= 3; }
  // 0 with fewer than two points.
  int segmentCount() const;

  // percent is clamped to 0..1. With no points: the origin; with one point: that point.
  Vector3 EvaluatePosition(double percent) const;
  void Evaluate(double percent, SplineSample& out) const;
  SplineSample Evaluate(double percent) const {
    SplineSample s;
    Evaluate(percent, s);
    return s;
  }

  static Direction Opposite(Direction d) { return d == Direction::Forward ? Direction::Backward : Direction::Forward; }
  static float Sign(Direction d) { return d == Direction::Forward ? 1.f : -1.f; }

 private:
  void Locate(double percent, int& segment, float& t) const;
  const SplinePoint& PointAt(int index) const;  // wraps when closed
  Vector3 ControlPosition(int index) const;     // Catmull-Rom: extrapolated past the open ends
  Vector3 SegmentPosition(int segment, float t) const;
  Vector3 SegmentDerivative(int segment, float t) const;
};

}  // namespace engine
