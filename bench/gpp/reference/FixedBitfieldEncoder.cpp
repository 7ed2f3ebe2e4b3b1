/*
 * Expands a bit text into booleans one character at a time, so "101" gives true, false, true.
 */
#include "bench/gpp/reference/FixedBitfieldEncoder.h"

#include <string>

#include "bench/gpp/reference/BitString.h"
#include "bench/gpp/reference/BooleanEncoder.h"
#include "bench/gpp/reference/DecodingException.h"
#include "bench/gpp/reference/ExceptionCause.h"

namespace brisvane::gpp_reference {

std::vector<bool> FixedBitfieldEncoder::Decode(std::string_view bitString) {
  // Checking the whole text first makes the error quote the field, not just the one bad character.
  if (!IsBitString(bitString)) throw DecodingException("Undecodable FixedBitfield '" + Excerpt(bitString) + "'");
  std::vector<bool> values;
  values.reserve(bitString.size());
  for (std::size_t i = 0; i < bitString.size(); ++i) values.push_back(BooleanEncoder::Decode(bitString.substr(i, 1)));
  return values;
}

}  // namespace brisvane::gpp_reference
