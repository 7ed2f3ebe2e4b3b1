/*
 * Tests points and rectangles against a rectangle and maps points to and from its normalised
 * coordinates. With allowInverse, edges are sorted first, so negative sizes work too.
 */
#include "engine/math/Rect.h"

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// The same rectangle with a non-negative size.
Rect Ordered(const Rect& r) {
  // Edges xMin 5 and xMax 2 become 2 and 5.
  return Rect::MinMaxRect(Mathf::Min(r.xMin(), r.xMax()), Mathf::Min(r.yMin(), r.yMax()),
                          Mathf::Max(r.xMin(), r.xMax()), Mathf::Max(r.yMin(), r.yMax()));
}

}  // namespace

bool Rect::Contains(Vector2 p, bool allowInverse) const {
  const Rect r = allowInverse ? Ordered(*this) : *this;
  // Maximum edges are excluded, so rectangles sharing an edge never both contain a point on it.
  return p.x >= r.xMin() && p.x < r.xMax() && p.y >= r.yMin() && p.y < r.yMax();
}

bool Rect::Overlaps(const Rect& other, bool allowInverse) const {
  const Rect a = allowInverse ? Ordered(*this) : *this;
  const Rect b = allowInverse ? Ordered(other) : other;
  // Strict comparisons mean rectangles that merely touch don't overlap.
  return b.xMax() > a.xMin() && b.xMin() < a.xMax() && b.yMax() > a.yMin() && b.yMin() < a.yMax();
}

Vector2 Rect::PointToNormalized(const Rect& r, Vector2 p) {
  return {Mathf::InverseLerp(r.xMin(), r.xMax(), p.x), Mathf::InverseLerp(r.yMin(), r.yMax(), p.y)};
}

Vector2 Rect::NormalizedToPoint(const Rect& r, Vector2 n) {
  return {Mathf::LerpUnclamped(r.xMin(), r.xMax(), n.x), Mathf::LerpUnclamped(r.yMin(), r.yMax(), n.y)};
}

}  // namespace engine
