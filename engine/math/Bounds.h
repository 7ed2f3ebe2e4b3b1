#pragma once
// An axis-aligned box: center and extents (half the size). Containment tests include the faces.
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Bounds() = default;
  // size is the full size (extents = size / 2).
  constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr void SetSize(Vector3 size) { extents = size * 0.5f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  void SetMinMax(Vector3 min, Vector3 max);

  bool Contains(Vector3 point) const;
  // Grows to include point / the other box.
  void Encapsulate(Vector3 point);
  void Encapsulate(const Bounds& other);
  // Grows every side by amount / 2 (so the size grows by amount).
  void Expand(float amount);
  void Expand(Vector3 amount);
  // True when the boxes overlap or touch.
  bool Intersects(const Bounds& other) const;
  // The point of the box nearest to point (point itself when inside).
  Vector3 ClosestPoint(Vector3 point) const;
  float SqrDistance(Vector3 point) const;
  // Distance along the ray to where it enters the box (0 when it starts inside).
  bool IntersectRay(const Ray& ray, float& distance) const;
  bool IntersectRay(const Ray& ray) const {
    float d = 0.0f;
    return IntersectRay(ray, d);
  }
};

constexpr bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }
constexpr bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }

}  // namespace engine
