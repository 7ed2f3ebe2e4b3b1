/*
 * Reads a text of bits, most significant first, as a non-negative 64-bit number.
 */
#include "sdk/Gpp/FixedLongEncoder.h"

#include <string>

#include "sdk/Gpp/BitString.h"
#include "sdk/Gpp/DecodingException.h"
#include "sdk/Gpp/ExceptionCause.h"

namespace brisvane::gpp {

std::int64_t FixedLongEncoder::Decode(std::string_view bitString) {
  if (!IsBitString(bitString)) throw DecodingException("Undecodable FixedLong '" + Excerpt(bitString) + "'");
  std::uint64_t value = 0;
  for (char c : bitString) {
    // Above 2^62 - 1 the next shift would reach the sign bit, so the text is refused; leading
    // zeros do not count towards this limit.
    if (value > 0x3FFFFFFFFFFFFFFFull) throw DecodingException("Undecodable FixedLong '" + Excerpt(bitString) + "'");
    value = (value << 1) | std::uint64_t(c == '1');
  }
  return std::int64_t(value);
}

}  // namespace brisvane::gpp
