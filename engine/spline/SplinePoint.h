#pragma once
// One control point of a spline. `tangent` (the handle before the point) and `tangent2` (the
// handle after it) are positions, in the same space as `position`, and only shape Bezier splines.
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

struct SplinePoint {
  Vector3 position;
  Vector3 normal = Vector3::up();  // the spline's up at this point
  float size = 1.f;
  Color color = Color::white();
  Vector3 tangent;
  Vector3 tangent2;

  SplinePoint() = default;
  // Handles on the point itself: a Bezier segment between two such points is straight.
  explicit SplinePoint(Vector3 position_, Vector3 normal_ = Vector3::up(), float size_ = 1.f,
                       Color color_ = Color::white())
      : position(position_), normal(normal_), size(size_), color(color_), tangent(position_), tangent2(position_) {}
  // Moves the point and its handles together.
  void SetPosition(Vector3 newPosition) {
    const Vector3 delta = newPosition - position;
    position = newPosition;
    tangent += delta;
    tangent2 += delta;
  }
};

}  // namespace engine
