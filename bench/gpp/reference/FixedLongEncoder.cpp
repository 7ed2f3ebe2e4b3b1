/*
 * Reads a string of 0 and 1 characters as one binary number, highest bit first, so "101" gives 5.
 */
#include "bench/gpp/reference/FixedLongEncoder.h"

#include <string>

#include "bench/gpp/reference/BitString.h"
#include "bench/gpp/reference/DecodingException.h"
#include "bench/gpp/reference/ExceptionCause.h"

namespace brisvane::gpp_reference {

std::int64_t FixedLongEncoder::Decode(std::string_view bitString) {
  if (!IsBitString(bitString)) throw DecodingException("Undecodable FixedLong '" + Excerpt(bitString) + "'");
  std::uint64_t value = 0;
  for (char c : bitString) {
    // Up to 2^62 - 1 the next shift gives at most 2^63 - 1, so the final cast cannot turn
    // negative.
    if (value > 0x3FFFFFFFFFFFFFFFull) throw DecodingException("Undecodable FixedLong '" + Excerpt(bitString) + "'");
    value = (value << 1) | std::uint64_t(c == '1');
  }
  return std::int64_t(value);
}

}  // namespace brisvane::gpp_reference
