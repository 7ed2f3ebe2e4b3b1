#include "sdk/Gpp/EncodableFixedString.h"

#include "sdk/Gpp/BitString.h"
#include "sdk/Gpp/FixedStringEncoder.h"

namespace brisvane::gpp {

EncodableFixedString::EncodableFixedString(int stringLength, std::string value) : stringLength_(stringLength) {
  SetValue(std::move(value));
}

void EncodableFixedString::Decode(std::string_view bitString) {
  DecodeWith([&] { return FixedStringEncoder::Decode(bitString); });
}

std::string_view EncodableFixedString::Substring(std::string_view bitString, std::size_t fromIndex) const {
  return TakeBits(bitString, fromIndex, 6 * std::size_t(stringLength_));
}

}  // namespace brisvane::gpp
