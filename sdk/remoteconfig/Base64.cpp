/*
 * Decodes Base64 in two passes: the first drops white space, the second turns each group of four
 * characters into up to three bytes. One bad character rejects the whole text, while an empty text
 * gives an empty result and not a failure.
 */
#include "sdk/remoteconfig/Base64.h"

#include <string>

namespace brisvane {
namespace {
// Gives the six-bit value of a character, 0 to 63, or -1 outside the alphabet; '=' also gives -1,
// so the caller must handle padding first.
int Sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}
}  // namespace

std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text) {
  std::string compact;
  compact.reserve(text.size());
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') compact += c;
  if (compact.size() % 4 != 0) return std::nullopt;
  size_t padding = 0;
  while (padding < 2 && padding < compact.size() && compact[compact.size() - 1 - padding] == '=') ++padding;
  std::vector<uint8_t> out;
  out.reserve(compact.size() / 4 * 3);
  for (size_t i = 0; i < compact.size(); i += 4) {
    uint32_t block = 0;
    int pads = 0;
    for (size_t j = 0; j < 4; ++j) {
      const size_t at = i + j;
      const char c = compact[at];
      int v = 0;
      // '=' counts as padding only among the last two characters; anywhere else it falls through
      // to Sextet and fails.
      if (c == '=' && at >= compact.size() - padding) {
        ++pads;
      } else {
        v = Sextet(c);
        if (v < 0 || pads > 0) return std::nullopt;
      }
      block = (block << 6) | static_cast<uint32_t>(v);
    }
    // "TWE=" gives 19, 22, 4 and a pad of 0, so block is 0x4D6100; with one pad only 0x4D and 0x61
    // are written, which is "Ma".
    out.push_back(static_cast<uint8_t>(block >> 16));
    if (pads < 2) out.push_back(static_cast<uint8_t>(block >> 8));
    if (pads < 1) out.push_back(static_cast<uint8_t>(block));
  }
  return out;
}

}  // namespace brisvane
