/*
 * Counts and cuts UTF-8 text by code point and removes markup tags from it. Counting and cutting
 * step through the string with SequenceLength, and a byte that starts no well-formed sequence
 * counts as one character, so the walk moves forward and ends on bad input too.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace engine {

namespace {
// Length in bytes of the well-formed UTF-8 sequence at `i`, or 0 when the bytes there are not one.
size_t SequenceLength(const std::string& s, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  size_t length;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  else return 0;
  if (i + length > s.size()) return 0;
  for (size_t k = 1; k < length; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  if (lead == 0xE0 && byte(i + 1) < 0xA0) return 0;
  // ED followed by A0 to BF would decode to U+D800..U+DFFF, the surrogate range.
  if (lead == 0xED && byte(i + 1) > 0x9F) return 0;
  if (lead == 0xF0 && byte(i + 1) < 0x90) return 0;
  if (lead == 0xF4 && byte(i + 1) > 0x8F) return 0;
  return length;
}

// Text between brackets must start with a letter or '#', after an optional '/', so a bracketed 3
// stays visible.
bool LooksLikeTag(const std::string& inner) {
  if (inner.empty()) return false;
  size_t i = inner[0] == '/' ? 1 : 0;
  if (i == inner.size()) return i == 1;  // "</>" closes the last tag
  const unsigned char c = static_cast<unsigned char>(inner[i]);
  return std::isalpha(c) || c == '#';
}
}  // namespace

std::string Text::StripRichTextTags(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<') {
      const size_t close = text.find('>', i + 1);
      const size_t reopen = text.find('<', i + 1);
      // A second '<' before the '>' means the first one is plain text and is copied; the scan then
      // tries again from the second.
      if (close != std::string::npos && (reopen == std::string::npos || reopen > close)) {
        const std::string inner = text.substr(i + 1, close - i - 1);
        if (LooksLikeTag(inner)) {
          if (inner == "br" || inner == "br/") out += '\n';
          i = close;
          continue;
        }
      }
    }
    out += text[i];
  }
  return out;
}

int Text::CountCodePoints(const std::string& utf8) {
  int count = 0;
  for (size_t i = 0; i < utf8.size(); ++count) {
    const size_t length = SequenceLength(utf8, i);
    i += length ? length : 1;
  }
  return count;
}

// Zero or a negative count gives 0 bytes.
size_t Text::CodePointPrefix(const std::string& utf8, int codePoints) {
  size_t i = 0;
  for (int n = 0; i < utf8.size() && n < codePoints; ++n) {
    const size_t length = SequenceLength(utf8, i);
    i += length ? length : 1;
  }
  return i;
}

void Text::SetBestFit(bool on, float minSize, float maxSize) {
  bestFit_ = on;
  const auto sane = [](float v, float fallback) { return std::isfinite(v) && v > 0.f ? v : fallback; };
  bestFitMin_ = sane(minSize, 10.f);
  // A max below the min is raised to it: 20 and 10 give 20 to 20. A min that is not finite and
  // positive becomes 10.
  bestFitMax_ = std::max(bestFitMin_, sane(maxSize, bestFitMin_));
}

std::string Text::plainText() const { return richText_ ? StripRichTextTags(text_) : text_; }

int Text::characterCount() const { return CountCodePoints(plainText()); }

}  // namespace engine
