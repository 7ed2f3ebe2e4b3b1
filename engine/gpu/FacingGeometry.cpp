#include "engine/gpu/FacingGeometry.h"

#include <cmath>

namespace engine {

FacingGeometry::FacingGeometry(Vector3 eye, Vector3 forward, Vector3 right, Vector3 up, bool orthographic)
    : eye_(eye), forward_(forward), right_(right), up_(up), orthographic_(orthographic) {}

void FacingGeometry::Quad(Vector3 center, float width, float height, Color color) {
  const Vector3 r = right_ * (width * 0.5f), u = up_ * (height * 0.5f);
  const auto base = static_cast<uint32_t>(vertices.size());
  vertices.push_back({center - r - u, color});
  vertices.push_back({center + r - u, color});
  vertices.push_back({center + r + u, color});
  vertices.push_back({center - r + u, color});
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void FacingGeometry::Strip(const std::vector<Vector3>& points, float startWidth, float endWidth, Color startColor,
                           Color endColor, bool loop) {
  const size_t n = points.size();
  if (n < 2) return;
  const size_t count = loop ? n + 1 : n;  // a loop repeats the first point at the end
  const auto base = static_cast<uint32_t>(vertices.size());
  auto at = [&](size_t i) { return points[i % n]; };
  for (size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(count - 1);
    const Vector3 p = at(i);
    // The direction along the strip here: from the previous point to the next one.
    const Vector3 prev = i > 0 ? at(i - 1) : (loop ? at(n - 1) : p);
    const Vector3 next = i + 1 < count ? at(i + 1) : (loop ? at(1) : p);
    Vector3 along = next - prev;
    Vector3 side = Vector3::Cross(along, ToEye(p));
    const float length = side.magnitude();
    // Seen end-on (or a repeated point) the strip has no width direction: use the camera's right.
    side = length > 1e-6f ? side * (1.f / length) : right_;
    const float width = startWidth + (endWidth - startWidth) * t;
    const Color color = Color::LerpUnclamped(startColor, endColor, t);
    vertices.push_back({p - side * (width * 0.5f), color});
    vertices.push_back({p + side * (width * 0.5f), color});
  }
  for (uint32_t i = 0; i + 1 < count; ++i) {
    const uint32_t a = base + 2 * i;
    indices.insert(indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
  }
}

}  // namespace engine
