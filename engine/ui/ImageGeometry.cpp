#include "engine/ui/ImageGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDegrees = kPi / 180.f;

void Quad(Vector2 lo, Vector2 hi, ImageGeometry& out) {
  const auto base = static_cast<uint32_t>(out.points.size());
  out.points.insert(out.points.end(), {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}});
  out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Where the ray from `c` at `angle` leaves the unit square.
Vector2 Exit(Vector2 c, float angle) {
  const float dx = std::cos(angle), dy = std::sin(angle);
  float t = 1e9f;
  if (dx > 1e-6f) t = std::min(t, (1.f - c.x) / dx);
  if (dx < -1e-6f) t = std::min(t, -c.x / dx);
  if (dy > 1e-6f) t = std::min(t, (1.f - c.y) / dy);
  if (dy < -1e-6f) t = std::min(t, -c.y / dy);
  if (t > 1e8f) t = 0.f;
  return {std::clamp(c.x + dx * t, 0.f, 1.f), std::clamp(c.y + dy * t, 0.f, 1.f)};
}

// A fan about `c` from angle `from` through `sweep` (radians, negative clockwise), broken at every
// corner of the square it passes so the triangles follow its edges exactly.
void Fan(Vector2 c, float from, float sweep, ImageGeometry& out) {
  if (std::fabs(sweep) < 1e-6f) return;
  std::vector<float> angles{from};
  const Vector2 corners[4] = {{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}};
  const float lo = std::min(from, from + sweep), hi = std::max(from, from + sweep);
  for (const Vector2& corner : corners) {
    const Vector2 d = corner - c;
    if (d.x * d.x + d.y * d.y < 1e-10f) continue;
    float angle = std::atan2(d.y, d.x);
    // Every turn of that corner's direction inside the sweep.
    while (angle > lo) angle -= 2.f * kPi;
    for (angle += 2.f * kPi; angle < hi; angle += 2.f * kPi)
      if (angle > lo + 1e-5f && angle < hi - 1e-5f) angles.push_back(angle);
  }
  angles.push_back(from + sweep);
  std::sort(angles.begin() + 1, angles.end() - 1, [&](float a, float b) { return sweep > 0.f ? a < b : a > b; });
  const auto centre = static_cast<uint32_t>(out.points.size());
  out.points.push_back(c);
  for (float angle : angles) out.points.push_back(Exit(c, angle));
  for (uint32_t i = 1; i < angles.size(); ++i) out.indices.insert(out.indices.end(), {centre, centre + i, centre + i + 1});
}

}  // namespace

void ImageGeometry::Build(const Image& image, ImageGeometry& out) {
  if (image.type() != Image::Type::Filled) {
    Quad({0.f, 0.f}, {1.f, 1.f}, out);
    return;
  }
  Fill(image.fillMethod(), image.fillOrigin(), image.fillClockwise(), image.fillAmount(), out);
}

void ImageGeometry::Fill(Image::FillMethod method, int origin, bool clockwise, float amount, ImageGeometry& out) {
  if (!(amount > 0.f)) return;
  amount = std::min(amount, 1.f);
  switch (method) {
    case Image::FillMethod::Horizontal:
      if (origin == 1) Quad({1.f - amount, 0.f}, {1.f, 1.f}, out);
      else Quad({0.f, 0.f}, {amount, 1.f}, out);
      return;
    case Image::FillMethod::Vertical:
      if (origin == 1) Quad({0.f, 1.f - amount}, {1.f, 1.f}, out);
      else Quad({0.f, 0.f}, {1.f, amount}, out);
      return;
    case Image::FillMethod::Radial90: {
      // Origins: bottom left, top left, top right, bottom right; the quarter between its two edges.
      static const Vector2 kCentres[4] = {{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}};
      static const float kMiddles[4] = {45.f, -45.f, -135.f, 135.f};
      const int o = ((origin % 4) + 4) % 4;
      const float half = 45.f * kDegrees, middle = kMiddles[o] * kDegrees;
      const float sweep = 90.f * kDegrees * amount;
      if (clockwise) Fan(kCentres[o], middle + half, -sweep, out);
      else Fan(kCentres[o], middle - half, sweep, out);
      return;
    }
    case Image::FillMethod::Radial180: {
      // Origins: bottom, left, top, right edge centres; the half on the rectangle's side.
      static const Vector2 kCentres[4] = {{0.5f, 0.f}, {0.f, 0.5f}, {0.5f, 1.f}, {1.f, 0.5f}};
      static const float kMiddles[4] = {90.f, 0.f, -90.f, 180.f};
      const int o = ((origin % 4) + 4) % 4;
      const float half = 90.f * kDegrees, middle = kMiddles[o] * kDegrees;
      const float sweep = 180.f * kDegrees * amount;
      if (clockwise) Fan(kCentres[o], middle + half, -sweep, out);
      else Fan(kCentres[o], middle - half, sweep, out);
      return;
    }
    case Image::FillMethod::Radial360: {
      // Origins: bottom, right, top, left; the sweep starts pointing at that side.
      static const float kStarts[4] = {-90.f, 0.f, 90.f, 180.f};
      const int o = ((origin % 4) + 4) % 4;
      const float sweep = 360.f * kDegrees * amount;
      Fan({0.5f, 0.5f}, kStarts[o] * kDegrees, clockwise ? -sweep : sweep, out);
      return;
    }
  }
  Quad({0.f, 0.f}, {1.f, 1.f}, out);
}

}  // namespace engine
