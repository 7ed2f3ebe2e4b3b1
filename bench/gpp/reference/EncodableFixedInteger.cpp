/*
 * Handles an integer field whose bit width is chosen at construction. Substring applies that
 * width; Decode reads the whole text it is given, so it should be handed exactly what Substring
 * cut.
 */
#include "bench/gpp/reference/EncodableFixedInteger.h"

#include "bench/gpp/reference/BitString.h"
#include "bench/gpp/reference/FixedIntegerEncoder.h"

namespace brisvane::gpp_reference {

EncodableFixedInteger::EncodableFixedInteger(int bitStringLength, std::int32_t value)
    : bitStringLength_(bitStringLength) {
  SetValue(value);
}

void EncodableFixedInteger::Decode(std::string_view bitString) {
  DecodeWith([&] { return FixedIntegerEncoder::Decode(bitString); });
}

std::string_view EncodableFixedInteger::Substring(std::string_view bitString, std::size_t fromIndex) const {
  return TakeBits(bitString, fromIndex, std::size_t(bitStringLength_));
}

}  // namespace brisvane::gpp_reference
