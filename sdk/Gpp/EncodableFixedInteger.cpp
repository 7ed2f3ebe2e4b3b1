#include "sdk/Gpp/EncodableFixedInteger.h"

#include "sdk/Gpp/BitString.h"
#include "sdk/Gpp/FixedIntegerEncoder.h"

namespace brisvane::gpp {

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

}  // namespace brisvane::gpp
