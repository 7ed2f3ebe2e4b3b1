#pragma once
#include <string>
#include <string_view>

namespace brisvane::gpp_reference {

class FixedStringEncoder {
 public:
  // 6 bits per letter: 63 is a space, any other v the character 65 + v ("A" to "Z" for 0 to 25).
  // Spaces at either end are trimmed.
  static std::string Decode(std::string_view bitString);
};

}  // namespace brisvane::gpp_reference
