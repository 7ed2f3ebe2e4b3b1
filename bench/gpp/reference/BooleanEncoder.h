#pragma once
#include <string_view>

namespace brisvane::gpp_reference {

class BooleanEncoder {
 public:
  // Exactly "1" is true and "0" false; anything else is a DecodingException.
  static bool Decode(std::string_view bitString);
};

}  // namespace brisvane::gpp_reference
