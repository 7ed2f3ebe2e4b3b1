#include "sdk/Gpp/EncodableFixedInteger.h"

#include "sdk/Gpp/BitString.h"
#include "sdk/Gpp/FixedIntegerEncoder.h"

namespace brisvane::gpp {

EncodableFixedInteger::EncodableFixedInteger(int bitStringLength, std::int32_t value)
    : bitStringLength_(bitStringLength) {
  SetStoredValue(value);  // what SetValue would store: no validator can be attached yet
}

void EncodableFixedInteger::Decode(std::string_view bitString) {
  DecodeWith([&] { return FixedIntegerEncoder::Decode(bitString); });
}

std::string_view EncodableFixedInteger::Substring(std::string_view bitString, std::size_t fromIndex) const {
  return TakeBits(bitString, fromIndex, std::size_t(bitStringLength_));
}

std::size_t EncodableFixedInteger::Measure(const PackedBitString& bits, std::size_t fromIndex) const {
  bits.Require(fromIndex, std::size_t(bitStringLength_));
  return std::size_t(bitStringLength_);
}

void EncodableFixedInteger::DecodeFrom(const PackedBitString& bits, std::size_t fromIndex, std::size_t length) {
  // Up to 31 bits always fit; wider ones take the text road, with its overflow check.
  if (length > 31) return Decode(bits.Text(fromIndex, length));
  SetStoredValue(std::int32_t(bits.Int(fromIndex, int(length))));
}

}  // namespace brisvane::gpp
