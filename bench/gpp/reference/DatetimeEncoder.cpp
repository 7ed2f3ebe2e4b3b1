/*
 * Converts a bit text to a UTC instant, rejecting a wrong shape before the number is read.
 */
#include "bench/gpp/reference/DatetimeEncoder.h"

#include <string>

#include "bench/gpp/reference/BitString.h"
#include "bench/gpp/reference/DecodingException.h"
#include "bench/gpp/reference/ExceptionCause.h"
#include "bench/gpp/reference/FixedLongEncoder.h"

namespace brisvane::gpp_reference {

DateTime DatetimeEncoder::Decode(std::string_view bitString) {
  if (!IsBitString(bitString) || bitString.size() != 36) {
    throw DecodingException("Undecodable Datetime '" + Excerpt(bitString) + "'");
  }
  const std::int64_t deciseconds = FixedLongEncoder::Decode(bitString);
  // One decisecond is 100 ms, so a count of 15 becomes 1500 ms after the epoch.
  return DateTime{std::chrono::milliseconds{deciseconds * 100}};
}

}  // namespace brisvane::gpp_reference
