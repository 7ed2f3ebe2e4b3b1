#include "bench/gpp/reference/OptimizedFixedRangeEncoder.h"

#include <string>

#include "bench/gpp/reference/BitString.h"
#include "bench/gpp/reference/DecodingException.h"
#include "bench/gpp/reference/ExceptionCause.h"
#include "bench/gpp/reference/FixedIntegerEncoder.h"
#include "bench/gpp/reference/FixedIntegerRangeEncoder.h"

namespace brisvane::gpp_reference {

std::vector<std::int32_t> OptimizedFixedRangeEncoder::Decode(std::string_view bitString) {
  // The form bit is bit 16, so anything shorter than 17 bits cannot be read.
  if (!IsBitString(bitString) || bitString.size() < 17) {
    throw DecodingException("Undecodable FixedIntegerRange '" + Excerpt(bitString) + "'");
  }
  // The highest id only sizes the bitfield form.
  if (bitString[16] == '1') return FixedIntegerRangeEncoder::Decode(bitString.substr(17));

  std::vector<std::int32_t> ids;
  const std::string_view bitfield = bitString.substr(17);
  for (std::size_t p = 0; p < bitfield.size(); ++p) {
    if (bitfield[p] == '1') ids.push_back(std::int32_t(p) + 1);
  }
  return ids;
}

}  // namespace brisvane::gpp_reference
