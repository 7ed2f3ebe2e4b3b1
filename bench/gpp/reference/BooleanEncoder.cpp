/*
 * Maps a one-character bit text to a bool by comparing the whole string, so "", "01" or "2" throws
 * rather than reading as false.
 */
#include "bench/gpp/reference/BooleanEncoder.h"

#include <string>

#include "bench/gpp/reference/DecodingException.h"
#include "bench/gpp/reference/ExceptionCause.h"

namespace brisvane::gpp_reference {

bool BooleanEncoder::Decode(std::string_view bitString) {
  if (bitString == "1") return true;
  if (bitString == "0") return false;
  throw DecodingException("Undecodable Boolean '" + Excerpt(bitString) + "'");
}

}  // namespace brisvane::gpp_reference
