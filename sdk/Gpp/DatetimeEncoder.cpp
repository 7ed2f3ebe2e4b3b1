/*
 * Reads 36 bits as a count of tenths of a second and gives it in milliseconds, 15 becoming 1500;
 * text of another length throws DecodingException.
 */
#include "sdk/Gpp/DatetimeEncoder.h"

#include <string>

#include "sdk/Gpp/BitString.h"
#include "sdk/Gpp/DecodingException.h"
#include "sdk/Gpp/ExceptionCause.h"
#include "sdk/Gpp/FixedLongEncoder.h"

namespace brisvane::gpp {

DateTime DatetimeEncoder::Decode(std::string_view bitString) {
  if (!IsBitString(bitString) || bitString.size() != 36) {
    throw DecodingException("Undecodable Datetime '" + Excerpt(bitString) + "'");
  }
  const std::int64_t deciseconds = FixedLongEncoder::Decode(bitString);
  return DateTime{std::chrono::milliseconds{deciseconds * 100}};
}

}  // namespace brisvane::gpp
