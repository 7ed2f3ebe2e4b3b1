/*
 * Narrows float colours to bytes and blends byte colours. Conversion rounds to the nearest byte
 * while blending truncates, so the two can differ by one for the same fraction.
 */
#include "engine/math/Color32.h"

#include <ostream>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

std::uint8_t ToByte(float f) {
  // 0.5 scales to 127.5 and rounds to the even neighbour, 128.
  return static_cast<std::uint8_t>(Mathf::Clamp(Mathf::RoundToInt(Mathf::Clamp01(f) * 255.0f), 0, 255));
}

}  // namespace

// NaN survives Clamp01 but RoundToInt turns it into 0.
Color32::Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32 Color32::LerpUnclamped(Color32 x, Color32 y, float t) {
  auto mix = [t](std::uint8_t p, std::uint8_t q) {
    // q - p is computed as int, so a falling channel gives a negative step instead of wrapping.
    const float v = static_cast<float>(p) + static_cast<float>(q - p) * t;
    // Clamped before narrowing because an unclamped t can leave the byte range. Halfway from 0 to
    // 255 is 127.5, which truncates to 127.
    return static_cast<std::uint8_t>(Mathf::Clamp(Mathf::FloatToIntSaturating(v), 0, 255));
  };
  return {mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b), mix(x.a, y.a)};
}

Color32 Color32::Lerp(Color32 x, Color32 y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }

// The int casts make the stream print numbers; a uint8_t would be written as a character.
std::ostream& operator<<(std::ostream& os, Color32 c) {
  return os << "RGBA(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ')';
}

}  // namespace engine
