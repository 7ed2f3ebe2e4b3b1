/*
 * Keeps a list of booleans at one constant length, which both SetValue and Substring take from
 * numElements_.
 */
#include "bench/gpp/reference/EncodableFixedBitfield.h"

#include "bench/gpp/reference/BitString.h"
#include "bench/gpp/reference/FixedBitfieldEncoder.h"

namespace brisvane::gpp_reference {

// The size is read before the list is moved away, and must be set before SetValue, which resizes
// to it.
EncodableFixedBitfield::EncodableFixedBitfield(std::vector<bool> value) : numElements_(value.size()) {
  SetValue(std::move(value));
}

void EncodableFixedBitfield::SetValue(const FieldValue& value) {
  std::vector<bool> list = std::get<std::vector<bool>>(value);
  // With three elements, {true} is stored as true, false, false.
  list.resize(numElements_, false);
  AbstractEncodableBitStringDataTypeOf::SetValue(std::move(list));
}

void EncodableFixedBitfield::Decode(std::string_view bitString) {
  DecodeWith([&] { return FixedBitfieldEncoder::Decode(bitString); });
}

std::string_view EncodableFixedBitfield::Substring(std::string_view bitString, std::size_t fromIndex) const {
  return TakeBits(bitString, fromIndex, numElements_);
}

}  // namespace brisvane::gpp_reference
