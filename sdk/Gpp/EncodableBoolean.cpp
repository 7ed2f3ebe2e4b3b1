/*
 * Reads a bool field of one bit, from text through BooleanEncoder or straight from packed bits.
 */
#include "sdk/Gpp/EncodableBoolean.h"

#include "sdk/Gpp/BitString.h"
#include "sdk/Gpp/BooleanEncoder.h"

namespace brisvane::gpp {

EncodableBoolean::EncodableBoolean(bool value) { SetStoredValue(value); }

void EncodableBoolean::Decode(std::string_view bitString) {
  DecodeWith([&] { return BooleanEncoder::Decode(bitString); });
}

std::string_view EncodableBoolean::Substring(std::string_view bitString, std::size_t fromIndex) const {
  return TakeBits(bitString, fromIndex, 1);
}

std::size_t EncodableBoolean::Measure(const PackedBitString& bits, std::size_t fromIndex) const {
  bits.Require(fromIndex, 1);
  return 1;
}

void EncodableBoolean::DecodeFrom(const PackedBitString& bits, std::size_t fromIndex, std::size_t length) {
  // Other lengths go to the text decoder, which accepts a single 0 or 1 and throws on the rest, so
  // both roads refuse them.
  if (length != 1) return Decode(bits.Text(fromIndex, length));
  SetStoredValue(bits.Bit(fromIndex));
}

}  // namespace brisvane::gpp
