/*
 * Reads six bits per character and strips spaces from both ends of the result.
 */
#include "bench/gpp/reference/FixedStringEncoder.h"

#include "bench/gpp/reference/BitString.h"
#include "bench/gpp/reference/DecodingException.h"
#include "bench/gpp/reference/ExceptionCause.h"
#include "bench/gpp/reference/FixedIntegerEncoder.h"

namespace brisvane::gpp_reference {

std::string FixedStringEncoder::Decode(std::string_view bitString) {
  if (!IsBitString(bitString) || bitString.size() % 6 != 0) {
    throw DecodingException("Undecodable FixedString '" + Excerpt(bitString) + "'");
  }
  std::string text;
  for (std::size_t i = 0; i < bitString.size(); i += 6) {
    const int code = FixedIntegerEncoder::Decode(bitString.substr(i, 6));
    // 000100 is 4 and gives 'E'; 111111 is 63 and gives a space.
    text.push_back(code == 63 ? ' ' : char(65 + code));
  }
  const auto first = text.find_first_not_of(' ');
  // Nothing but spaces, or no text: return before substr gets npos as its start, which would
  // throw.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace brisvane::gpp_reference
