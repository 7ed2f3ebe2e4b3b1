#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace brisvane::gpp_reference {

// Unsigned integers, most significant bit first.
class FixedIntegerEncoder {
 public:
  // The empty bit string is 0. DecodingException for characters other than "0"/"1" and for a
  // value that does not fit a non-negative 32-bit integer.
  static std::int32_t Decode(std::string_view bitString);
  // The value's digits left-padded with "0" (a negative value gives only zeros); EncodingException
  // when the digits are longer than `bitStringLength`.
  static std::string Encode(std::int32_t value, int bitStringLength);
};

}  // namespace brisvane::gpp_reference
