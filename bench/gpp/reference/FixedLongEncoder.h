#pragma once
#include <cstdint>
#include <string_view>

namespace brisvane::gpp_reference {

// FixedIntegerEncoder in 64 bits.
class FixedLongEncoder {
 public:
  // DecodingException for characters other than "0"/"1" and for a value past the signed 64-bit range.
  static std::int64_t Decode(std::string_view bitString);
};

}  // namespace brisvane::gpp_reference
