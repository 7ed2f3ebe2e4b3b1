/*
 * Builds planes and answers side and ray queries through the signed value Dot(normal, p) +
 * distance.
 */
#include "engine/math/Plane.h"

#include "engine/math/Mathf.h"

namespace engine {

// distance reads the member normal, already unit length because it is declared first.
Plane::Plane(Vector3 inNormal, Vector3 inPoint)
    : normal(inNormal.normalized()), distance(-Vector3::Dot(normal, inPoint)) {}

Plane::Plane(Vector3 a, Vector3 b, Vector3 c)
    : normal(Vector3::Cross(b - a, c - a).normalized()), distance(-Vector3::Dot(normal, a)) {}

bool Plane::SameSide(Vector3 a, Vector3 b) const {
  const float da = GetDistanceToPoint(a);
  const float db = GetDistanceToPoint(b);
  return (da > 0.0f && db > 0.0f) || (da <= 0.0f && db <= 0.0f);
}

Plane Plane::flipped() const {
  Plane p;
  p.normal = -normal;
  p.distance = -distance;
  return p;
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
  const float vdot = Vector3::Dot(ray.direction(), normal);
  // For origin (0, 5, 0), direction (0, -1, 0) and the plane y = 0, ndot and vdot are -5 and -1,
  // so enter is 5.
  const float ndot = -Vector3::Dot(ray.origin(), normal) - distance;
  if (Mathf::Approximately(vdot, 0.0f)) {
    enter = 0.0f;
    return false;
  }
  enter = ndot / vdot;
  return enter > 0.0f;
}

}  // namespace engine
