#pragma once
// Colours as HTML-style hex text.
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace engine {

class ColorUtility {
 public:
  // Accepts "#RGB", "#RGBA", "#RRGGBB" and "#RRGGBBAA" (hex digits of either case; alpha 1 when
  // absent). Returns false and leaves `color` unchanged for anything else.
  static bool TryParseHtmlString(std::string_view text, Color& color);
  // "RRGGBB", upper case, no '#'.
  static std::string ToHtmlStringRGB(Color color);
  // "RRGGBBAA", upper case, no '#'.
  static std::string ToHtmlStringRGBA(Color color);
};

}  // namespace engine
