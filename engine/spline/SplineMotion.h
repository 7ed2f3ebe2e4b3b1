#pragma once
// How a spline user places its object relative to the evaluated sample.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/spline/SplineSample.h"

namespace engine {

struct SplineMotion {
  // x along the sample's right, y along its up (world units).
  Vector2 offset;
  // Euler angles in degrees, applied on top of the spline's rotation (in its frame).
  Vector3 rotationOffset;
  bool applyPosition = true;
  bool applyRotation = true;

  Vector3 OffsetPosition(const SplineSample& sample) const {
    return sample.position + sample.right() * offset.x + sample.up * offset.y;
  }
};

}  // namespace engine
