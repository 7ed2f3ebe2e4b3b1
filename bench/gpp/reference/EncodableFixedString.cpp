/*
 * Handles text of a set number of letters: Substring cuts 6 bits for each, so two letters take 12
 * bits, and Decode passes the cut to FixedStringEncoder for the stored string.
 */
#include "bench/gpp/reference/EncodableFixedString.h"

#include "bench/gpp/reference/BitString.h"
#include "bench/gpp/reference/FixedStringEncoder.h"

namespace brisvane::gpp_reference {

EncodableFixedString::EncodableFixedString(int stringLength, std::string value) : stringLength_(stringLength) {
  SetValue(std::move(value));
}

void EncodableFixedString::Decode(std::string_view bitString) {
  DecodeWith([&] { return FixedStringEncoder::Decode(bitString); });
}

std::string_view EncodableFixedString::Substring(std::string_view bitString, std::size_t fromIndex) const {
  return TakeBits(bitString, fromIndex, 6 * std::size_t(stringLength_));
}

}  // namespace brisvane::gpp_reference
