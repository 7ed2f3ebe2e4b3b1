#pragma once
// A colour of four bytes. Converts to Color by /255; from Color by clamping to [0, 1], scaling
// by 255 and rounding half to even.
#include <cstdint>
#include <iosfwd>

#include "engine/math/Color.h"

namespace engine {

struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  // Implicit both ways, as the engine idiom.
  Color32(Color c);
  constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

  static Color32 Lerp(Color32 a, Color32 b, float t);  // t clamped to [0, 1]
  static Color32 LerpUnclamped(Color32 a, Color32 b, float t);
};

constexpr bool operator==(Color32 x, Color32 y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }
constexpr bool operator!=(Color32 x, Color32 y) { return !(x == y); }

std::ostream& operator<<(std::ostream& os, Color32 c);

}  // namespace engine
