/*
 * Copies the pattern in one pass and puts arguments in place of numbered placeholders; inserted
 * text is not scanned again, so JSON braces in an argument stay untouched.
 */
#include "sdk/remoteconfig/StringFormat.h"

#include <vector>

namespace brisvane {

std::string StringFormat(std::string_view pattern, std::initializer_list<std::string_view> args) {
  const std::vector<std::string_view> list(args);
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{') {
      const size_t close = pattern.find('}', i);
      if (close != std::string_view::npos && close > i + 1) {
        size_t index = 0;
        bool digits = true;
        for (size_t j = i + 1; j < close; ++j) {
          if (pattern[j] < '0' || pattern[j] > '9') digits = false;
          else index = index * 10 + static_cast<size_t>(pattern[j] - '0');
        }
        // With two arguments "a" and "b", "{0} {2}" becomes "a {2}": index 2 is out of range, so
        // its brace is copied like other text.
        if (digits && index < list.size()) {
          out += list[index];
          i = close;
          continue;
        }
      }
    }
    out += pattern[i];
  }
  return out;
}

}  // namespace brisvane
