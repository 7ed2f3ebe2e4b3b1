#pragma once
// A 2D rectangle from its minimum corner (x, y) and its size. Contains includes the min edges
// and excludes the max edges.
#include "engine/math/Vector2.h"

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
  constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

  static constexpr Rect zero() { return {}; }
  static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 min() const { return {xMin(), yMin()}; }
  constexpr Vector2 max() const { return {xMax(), yMax()}; }
  constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
  constexpr void SetCenter(Vector2 c) { x = c.x - width / 2.0f; y = c.y - height / 2.0f; }

  // [xMin, xMax) x [yMin, yMax). With allowInverse, a negative width or height is accepted.
  bool Contains(Vector2 point, bool allowInverse = false) const;
  // True when the interiors overlap.
  bool Overlaps(const Rect& other, bool allowInverse = false) const;
  // (0, 0) at the min corner, (1, 1) at the max corner.
  static Vector2 PointToNormalized(const Rect& rect, Vector2 point);
  static Vector2 NormalizedToPoint(const Rect& rect, Vector2 normalized);
};

// Exact comparison.
constexpr bool operator==(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }

}  // namespace engine
