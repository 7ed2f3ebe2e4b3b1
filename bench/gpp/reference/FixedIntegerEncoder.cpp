/*
 * Converts between non-negative integers and bit texts. Decode shifts the bits in from the left
 * and takes any length as long as the value fits, so leading zeros do no harm. Encode builds the
 * digits and pads them to the requested width.
 */
#include "bench/gpp/reference/FixedIntegerEncoder.h"

#include <algorithm>

#include "bench/gpp/reference/BitString.h"
#include "bench/gpp/reference/DecodingException.h"
#include "bench/gpp/reference/ExceptionCause.h"
#include "bench/gpp/reference/EncodingException.h"

namespace brisvane::gpp_reference {

std::int32_t FixedIntegerEncoder::Decode(std::string_view bitString) {
  if (!IsBitString(bitString)) throw DecodingException("Undecodable FixedInteger '" + Excerpt(bitString) + "'");
  std::uint32_t value = 0;
  for (char c : bitString) {
    // Widths in use are at most 16; a longer text must still not wrap into a wrong number.
    if (value > 0x3FFFFFFFu) throw DecodingException("Undecodable FixedInteger '" + Excerpt(bitString) + "'");
    value = (value << 1) | std::uint32_t(c == '1');
  }
  // The check before each shift keeps the value at or below 0x7FFFFFFF, so this cast cannot turn
  // negative.
  return std::int32_t(value);
}

std::string FixedIntegerEncoder::Encode(std::int32_t value, int bitStringLength) {
  std::string digits;
  // Remainders arrive lowest bit first: 6 gives "011", which the reverse turns into "110". Zero
  // gives no digits at all.
  for (std::int32_t rest = value; rest > 0; rest /= 2) digits.push_back(rest % 2 == 1 ? '1' : '0');
  std::reverse(digits.begin(), digits.end());
  if (int(digits.size()) > bitStringLength) {
    throw EncodingException("Numeric value '" + std::to_string(value) + "' is too large for a bit string length of '" +
                            std::to_string(bitStringLength) + "'");
  }
  // The length check above keeps this subtraction from wrapping. At width 5, 6 becomes "00110".
  return std::string(std::size_t(bitStringLength) - digits.size(), '0') + digits;
}

}  // namespace brisvane::gpp_reference
