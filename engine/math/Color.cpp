/*
 * Converts colours between RGB and HSV, blends them with a clamped factor and prints them. The two
 * HSV functions share one hue scale, a turn of 0 to 1 split into six sectors, so a change to one
 * needs the matching change in the other.
 */
#include "engine/math/Color.h"

#include <cmath>
#include <ostream>

#include "engine/math/Mathf.h"

namespace engine {

float Color::maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }

Color Color::Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }

Color Color::HSVToRGB(float h, float s, float v) {
  if (s <= 0.0f) return {v, v, v, 1.0f};
  h = Mathf::Repeat(h, 1.0f) * 6.0f;
  // Repeat can return its length itself, which would make h exactly 6; that is the same hue as 0.
  if (h >= 6.0f) h = 0.0f;
  const int sector = Mathf::FloorToInt(h);
  const float f = h - static_cast<float>(sector);
  // p is the lowest channel, q falls and t rises across the sector. For h 0.5, s 1, v 1: h becomes
  // 3, f is 0, p is 0 and q is 1, so case 3 gives cyan.
  const float p = v * (1.0f - s);
  const float q = v * (1.0f - s * f);
  const float t = v * (1.0f - s * (1.0f - f));
  switch (sector) {
    case 0: return {v, t, p, 1.0f};
    case 1: return {q, v, p, 1.0f};
    case 2: return {p, v, t, 1.0f};
    case 3: return {p, q, v, 1.0f};
    case 4: return {t, p, v, 1.0f};
    default: return {v, p, q, 1.0f};
  }
}

void Color::RGBToHSV(Color c, float& h, float& s, float& v) {
  const float max = Mathf::Max(Mathf::Max(c.r, c.g), c.b);
  const float min = Mathf::Min(Mathf::Min(c.r, c.g), c.b);
  const float delta = max - min;
  v = max;
  s = max > 0.0f ? delta / max : 0.0f;
  // Greys have no hue, and dividing by a zero delta below would fail, so hue is reported as 0.
  if (delta <= 0.0f) {
    h = 0.0f;
    return;
  }
  float hue;
  if (max == c.r)
    hue = (c.g - c.b) / delta;
  else if (max == c.g)
    hue = 2.0f + (c.b - c.r) / delta;
  else
    hue = 4.0f + (c.r - c.g) / delta;
  hue /= 6.0f;
  // Only the red case can go negative, when blue exceeds green: magenta gives -1 / 6, which wraps
  // to 5 / 6.
  if (hue < 0.0f) hue += 1.0f;
  h = hue;
}

std::ostream& operator<<(std::ostream& os, Color c) {
  return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

}  // namespace engine
