#pragma once
// Where a ray meets a horizontal plane (the merge input's drag plane).
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace quiver {

class RayUtils {
 public:
  // origin + direction * t with t = (planeY - origin.y) / direction.y; a plane behind the origin
  // still gives a point. A ray parallel to the plane (direction.y approximately 0) gives zero.
  static engine::Vector3 GetRayPlaneIntersectionPoint(const engine::Ray& ray, float planeY);
};

}  // namespace quiver
