/*
 * Reads and writes colours as hex text, with Color32 as the step between digits and floats.
 * Parsing checks the prefix, the length and each digit before it writes the result.
 */
#include "engine/math/ColorUtility.h"

#include "engine/math/Color32.h"

namespace engine {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // Marks a character that is not a hex digit; the parser relies on the negative value to reject
  // the text.
  return -1;
}

void AppendByte(std::string& out, std::uint8_t v) {
  static const char kDigits[] = "0123456789ABCDEF";
  // High four bits first: 200 is 12 and 8, written as C8.
  out.push_back(kDigits[v >> 4]);
  out.push_back(kDigits[v & 0xF]);
}

}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& color) {
  if (text.empty() || text[0] != '#') return false;
  const std::string_view hex = text.substr(1);
  const std::size_t n = hex.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return false;
  int digits[8] = {};
  for (std::size_t i = 0; i < n; ++i) {
    digits[i] = HexDigit(hex[i]);
    if (digits[i] < 0) return false;
  }
  // Alpha starts at 255, so the three-channel forms, which do not reach the fourth entry, come out
  // opaque.
  std::uint8_t channels[4] = {0, 0, 0, 255};
  const bool shortForm = n <= 4;
  // One digit per channel in the short forms, two in the long: 4 digits and 8 digits both give 4
  // channels.
  const std::size_t count = shortForm ? n : n / 2;
  for (std::size_t c = 0; c < count; ++c) {
    // "#F80" means "#FF8800": each short digit is doubled.
    channels[c] = shortForm ? static_cast<std::uint8_t>(digits[c] * 17)
                            : static_cast<std::uint8_t>(digits[2 * c] * 16 + digits[2 * c + 1]);
  }
  color = Color32(channels[0], channels[1], channels[2], channels[3]);
  return true;
}

std::string ColorUtility::ToHtmlStringRGB(Color color) {
  // Color32 clamps and rounds first, so a channel of 2.0 is written as FF.
  const Color32 c(color);
  std::string out;
  AppendByte(out, c.r);
  AppendByte(out, c.g);
  AppendByte(out, c.b);
  return out;
}

std::string ColorUtility::ToHtmlStringRGBA(Color color) {
  const Color32 c(color);
  std::string out = ToHtmlStringRGB(color);
  AppendByte(out, c.a);
  return out;
}

}  // namespace engine
