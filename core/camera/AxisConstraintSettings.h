#pragma once

namespace quiver {

struct AxisConstraintSettings {
  bool constraintMovement = false;  // the axis does not follow
  float lerpMlp = 1.f;              // multiplies the smoothing speed on this axis
};

}  // namespace quiver
