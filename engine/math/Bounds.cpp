/*
 * Keeps boxes as center and half size, but does most tests on the two corners that min() and max()
 * derive. Encapsulate takes the outer corners and hands them to SetMinMax, which turns them back
 * into center and extents. The point distance builds on ClosestPoint, and the ray test clips the
 * ray against one pair of faces per axis.
 */
#include "engine/math/Bounds.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

void Bounds::SetMinMax(Vector3 min, Vector3 max) {
  extents = (max - min) * 0.5f;
  // Uses the extents set on the line before, so the order matters: min (2, 0, 0) and max (6, 0, 0)
  // give extents.x 2 and then center.x 4.
  center = min + extents;
}

bool Bounds::Contains(Vector3 p) const {
  const Vector3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

void Bounds::Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
  SetMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
}

void Bounds::Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }

void Bounds::Expand(Vector3 amount) { extents += amount * 0.5f; }

// Boxes overlap only if their ranges meet on each of the three axes; one separating axis is enough
// to fail.
bool Bounds::Intersects(const Bounds& o) const {
  const Vector3 aMin = min(), aMax = max(), bMin = o.min(), bMax = o.max();
  return aMin.x <= bMax.x && aMax.x >= bMin.x && aMin.y <= bMax.y && aMax.y >= bMin.y && aMin.z <= bMax.z &&
         aMax.z >= bMin.z;
}

Vector3 Bounds::ClosestPoint(Vector3 p) const {
  const Vector3 lo = min(), hi = max();
  return {Mathf::Clamp(p.x, lo.x, hi.x), Mathf::Clamp(p.y, lo.y, hi.y), Mathf::Clamp(p.z, lo.z, hi.z)};
}

// Zero for a point inside or on a face, because ClosestPoint then returns the point itself.
float Bounds::SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
  // Slabs: the ray is inside the box between the latest entry and the earliest exit.
  const Vector3 lo = min(), hi = max(), o = ray.origin(), d = ray.direction();
  // Starting at 0 rather than minus infinity rejects boxes behind the origin and makes a start
  // inside report 0.
  float tMin = 0.0f;
  float tMax = Mathf::Infinity;
  for (int axis = 0; axis < 3; ++axis) {
    // A ray almost parallel to this pair of faces never crosses them, so it misses unless its
    // origin already lies between them. Skipping the axis also avoids dividing by a value near
    // zero.
    if (std::fabs(d[axis]) < 1e-12f) {
      if (o[axis] < lo[axis] || o[axis] > hi[axis]) return false;
      continue;
    }
    float t1 = (lo[axis] - o[axis]) / d[axis];
    float t2 = (hi[axis] - o[axis]) / d[axis];
    // A negative direction meets the high face first; the swap keeps t1 as the entry and t2 as the
    // exit.
    if (t1 > t2) std::swap(t1, t2);
    tMin = Mathf::Max(tMin, t1);
    tMax = Mathf::Min(tMax, t2);
    if (tMin > tMax) return false;
  }
  // Written only on a hit, in multiples of the ray's direction: from x = -5 along (1, 0, 0), a box
  // spanning -1 to 1 gives t1 = 4, t2 = 6 and distance 4.
  distance = tMin;
  return true;
}

}  // namespace engine
