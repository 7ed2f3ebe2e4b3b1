/*
 * Turns a text of "0" and "1" characters into one bool per character, in text order; the whole
 * text must pass the bit check first, so a bad character never leaves a partial list.
 */
#include "sdk/Gpp/FixedBitfieldEncoder.h"

#include <string>

#include "sdk/Gpp/BitString.h"
#include "sdk/Gpp/BooleanEncoder.h"
#include "sdk/Gpp/DecodingException.h"
#include "sdk/Gpp/ExceptionCause.h"

namespace brisvane::gpp {

std::vector<bool> FixedBitfieldEncoder::Decode(std::string_view bitString) {
  if (!IsBitString(bitString)) throw DecodingException("Undecodable FixedBitfield '" + Excerpt(bitString) + "'");
  std::vector<bool> values;
  values.reserve(bitString.size());
  for (std::size_t i = 0; i < bitString.size(); ++i) values.push_back(BooleanEncoder::Decode(bitString.substr(i, 1)));
  return values;
}

}  // namespace brisvane::gpp
