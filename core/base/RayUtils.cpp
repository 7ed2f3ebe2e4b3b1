/*
 * Solves the ray equation for the point at height planeY.
 */
#include "core/base/RayUtils.h"

#include "engine/math/Mathf.h"

using namespace engine;

namespace quiver {

Vector3 RayUtils::GetRayPlaneIntersectionPoint(const Ray& ray, float planeY) {
  const Vector3 origin = ray.origin();
  const Vector3 direction = ray.direction();
  // Guards the division below; origin.y 10, direction.y -2 and planeY 0 give t = 5.
  if (Mathf::Approximately(direction.y, 0.f)) return Vector3::zero();
  const float t = (planeY - origin.y) / direction.y;
  return origin + direction * t;
}

}  // namespace quiver
