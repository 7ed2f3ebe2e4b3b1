/*
 * Turns a one-character bit string into a bool; anything else, empty text included, throws
 * DecodingException with an excerpt of it.
 */
#include "sdk/Gpp/BooleanEncoder.h"

#include <string>

#include "sdk/Gpp/DecodingException.h"
#include "sdk/Gpp/ExceptionCause.h"

namespace brisvane::gpp {

bool BooleanEncoder::Decode(std::string_view bitString) {
  if (bitString == "1") return true;
  if (bitString == "0") return false;
  throw DecodingException("Undecodable Boolean '" + Excerpt(bitString) + "'");
}

}  // namespace brisvane::gpp
