#pragma once
// A half-line from origin along a unit direction.
#include "engine/math/Vector3.h"

namespace engine {

class Ray {
 public:
  constexpr Ray() : origin_(), direction_(0.0f, 0.0f, 1.0f) {}
  // direction is normalised (zero stays zero).
  Ray(Vector3 origin, Vector3 direction) : origin_(origin), direction_(direction.normalized()) {}

  Vector3 origin() const { return origin_; }
  Vector3 direction() const { return direction_; }
  void SetOrigin(Vector3 origin) { origin_ = origin; }
  void SetDirection(Vector3 direction) { direction_ = direction.normalized(); }
  // The point `distance` units along the ray.
  Vector3 GetPoint(float distance) const { return origin_ + direction_ * distance; }

 private:
  Vector3 origin_;
  Vector3 direction_;
};

}  // namespace engine
