#pragma once
// The spline evaluated at one percent: a world pose plus the interpolated size and colour.
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

struct SplineSample {
  Vector3 position;
  Vector3 forward = Vector3::forward();  // unit tangent in the direction of rising percent
  Vector3 up = Vector3::up();            // unit normal, perpendicular to forward
  float size = 1.f;
  Color color = Color::white();
  double percent = 0.0;  // position along the spline's parameter, 0..1 (not along its length)

  Vector3 right() const { return Vector3::Cross(up, forward); }
  Quaternion rotation() const { return Quaternion::LookRotation(forward, up); }
};

}  // namespace engine
