#pragma once
#include <string_view>
#include <vector>

namespace brisvane::gpp_reference {

class FixedBitfieldEncoder {
 public:
  // One boolean per character, in order (empty for the empty bit string).
  static std::vector<bool> Decode(std::string_view bitString);
};

}  // namespace brisvane::gpp_reference
