#include "sdk/Gpp/EncodableBoolean.h"

#include "sdk/Gpp/BitString.h"
#include "sdk/Gpp/BooleanEncoder.h"

namespace brisvane::gpp {

EncodableBoolean::EncodableBoolean(bool value) { SetValue(value); }

void EncodableBoolean::Decode(std::string_view bitString) {
  DecodeWith([&] { return BooleanEncoder::Decode(bitString); });
}

std::string_view EncodableBoolean::Substring(std::string_view bitString, std::size_t fromIndex) const {
  return TakeBits(bitString, fromIndex, 1);
}

}  // namespace brisvane::gpp
