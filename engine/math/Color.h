/*
 * Does colour arithmetic channel by channel, alpha included, and declares the blending, HSV
 * conversion and text output. The operators do not clamp, so sums and scaled colours can leave [0,
 * 1]; of the two blends only Lerp limits t. Equality goes through ToVector4 and takes its
 * tolerance from the vector comparison.
 */
#pragma once
// A colour of four floats, normally in [0, 1] (values above 1 are allowed for HDR).
#include <iosfwd>

#include "engine/math/Vector4.h"

namespace engine {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  // A default colour is transparent black, the same value as clear(), whereas the constructor
  // below makes a colour opaque when alpha is left out.
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
  // The engine's yellow is slightly warm, not (1, 1, 0).
  static constexpr Color yellow() { return {1.0f, 0.921568632f, 0.0156862754f, 1.0f}; }
  static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
  static constexpr Color grey() { return gray(); }
  static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  // Does no range check: an index other than 0, 1 or 2 selects alpha.
  constexpr float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
  constexpr float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }

  // Perceived brightness (0.299 r + 0.587 g + 0.114 b).
  constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  // Largest of r, g and b; alpha is left out. Above 1 it shows that the colour exceeds the normal
  // range.
  float maxColorComponent() const;
  constexpr Vector4 ToVector4() const { return {r, g, b, a}; }
  static constexpr Color FromVector4(Vector4 v) { return {v.x, v.y, v.z, v.w}; }

  static Color Lerp(Color a, Color b, float t);  // t clamped to [0, 1]
  // A t outside [0, 1] extrapolates: from 0.2 to 0.6, t = 2 gives 1.0. Alpha is blended like the
  // other channels.
  static constexpr Color LerpUnclamped(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
  // h, s, v in [0, 1] (h wraps); alpha 1.
  static Color HSVToRGB(float h, float s, float v);
  // Alpha is not returned, so a caller going to HSV and back must restore it, since HSVToRGB sets
  // it to 1.
  static void RGBToHSV(Color rgb, float& h, float& s, float& v);
};

// Alpha takes part in the sum too: two opaque colours add up to alpha 2.
constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
// Scales alpha along with the colour; to dim a colour but keep its opacity, put the old alpha back
// afterwards.
constexpr Color operator*(Color x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
constexpr Color operator*(float d, Color x) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
constexpr Color operator/(Color x, float d) { return {x.r / d, x.g / d, x.b / d, x.a / d}; }
constexpr Color& operator+=(Color& x, Color y) { return x = x + y; }
constexpr Color& operator-=(Color& x, Color y) { return x = x - y; }
constexpr Color& operator*=(Color& x, Color y) { return x = x * y; }
constexpr Color& operator*=(Color& x, float d) { return x = x * d; }
// Approximate, as vectors: squared distance below 1e-10.
constexpr bool operator==(Color x, Color y) { return x.ToVector4() == y.ToVector4(); }
constexpr bool operator!=(Color x, Color y) { return !(x == y); }

std::ostream& operator<<(std::ostream& os, Color c);

}  // namespace engine
