#pragma once
// The plane Dot(normal, p) + distance = 0, with a unit normal.
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Plane {
  Vector3 normal{0.0f, 1.0f, 0.0f};
  float distance = 0.0f;

  constexpr Plane() = default;
  // normal is normalised.
  Plane(Vector3 inNormal, float d) : normal(inNormal.normalized()), distance(d) {}
  Plane(Vector3 inNormal, Vector3 inPoint);
  // Through three points, normal = normalize(Cross(b - a, c - a)).
  Plane(Vector3 a, Vector3 b, Vector3 c);

  void SetNormalAndPosition(Vector3 inNormal, Vector3 inPoint) { *this = Plane(inNormal, inPoint); }
  // Signed: positive on the side the normal points to.
  float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
  bool GetSide(Vector3 point) const { return GetDistanceToPoint(point) > 0.0f; }
  bool SameSide(Vector3 a, Vector3 b) const;
  Vector3 ClosestPointOnPlane(Vector3 point) const { return point - normal * GetDistanceToPoint(point); }
  Plane flipped() const;
  void Flip() { *this = flipped(); }
  // Distance along the ray to the plane in `enter`. True when the ray meets the plane ahead of its
  // origin. Parallel: false, enter 0. Behind: false, enter the (negative) distance.
  bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace engine
