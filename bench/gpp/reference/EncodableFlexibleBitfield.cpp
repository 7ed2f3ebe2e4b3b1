/*
 * Handles a bitfield whose length comes from a callback, asked again on each SetValue and
 * Substring. Whatever the callback reads must therefore be up to date before either is called.
 */
#include "bench/gpp/reference/EncodableFlexibleBitfield.h"

#include "bench/gpp/reference/BitString.h"
#include "bench/gpp/reference/FixedBitfieldEncoder.h"

namespace brisvane::gpp_reference {

EncodableFlexibleBitfield::EncodableFlexibleBitfield(std::function<int()> getLength, std::vector<bool> value)
    : getLength_(std::move(getLength)) {
  // getLength_ is already set here, as it must be, because SetValue asks it for the length.
  SetValue(std::move(value));
}

std::size_t EncodableFlexibleBitfield::Length() const {
  // A missing supplier, or an answer of zero or less, gives an empty bitfield instead of a huge
  // unsigned size.
  const int length = getLength_ ? getLength_() : 0;
  return length > 0 ? std::size_t(length) : 0;
}

void EncodableFlexibleBitfield::SetValue(const FieldValue& value) {
  std::vector<bool> list = std::get<std::vector<bool>>(value);
  list.resize(Length(), false);
  AbstractEncodableBitStringDataTypeOf::SetValue(std::move(list));
}

void EncodableFlexibleBitfield::Decode(std::string_view bitString) {
  DecodeWith([&] { return FixedBitfieldEncoder::Decode(bitString); });
}

std::string_view EncodableFlexibleBitfield::Substring(std::string_view bitString, std::size_t fromIndex) const {
  return TakeBits(bitString, fromIndex, Length());
}

}  // namespace brisvane::gpp_reference
