/*
 * Holds a list of booleans whose length comes from a supplier. Construction, SetValue, Substring
 * and Measure each ask it afresh, so a field that determines the length must be decoded before
 * this one is cut or measured. DecodeFrom keeps the length it is given, and Materialize later
 * expands those bits without asking again.
 */
#include "sdk/Gpp/EncodableFlexibleBitfield.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "sdk/Gpp/BitString.h"
#include "sdk/Gpp/FixedBitfieldEncoder.h"

namespace brisvane::gpp {

EncodableFlexibleBitfield::EncodableFlexibleBitfield(std::function<int()> getLength, std::vector<bool> value)
    : getLength_(std::move(getLength)) {
  // What SetValue would store (no validator can be attached yet), without its copies.
  value.resize(Length(), false);
  SetStoredValue(std::move(value));
}

// getLength_ is declared before defaultLength_ and so is ready when Length() runs; the answer is
// frozen here for the default list.
EncodableFlexibleBitfield::EncodableFlexibleBitfield(std::function<int()> getLength)
    : getLength_(std::move(getLength)), defaultLength_(Length()) {
  pending_ = true;
}

std::size_t EncodableFlexibleBitfield::Length() const {
  const int length = getLength_ ? getLength_() : 0;
  // A missing supplier or a negative answer counts as an empty field.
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

std::size_t EncodableFlexibleBitfield::Measure(const PackedBitString& bits, std::size_t fromIndex) const {
  const std::size_t length = Length();
  bits.Require(fromIndex, length);
  return length;
}

void EncodableFlexibleBitfield::DecodeFrom(const PackedBitString& bits, std::size_t fromIndex, std::size_t length) {
  // Only the place is noted, so bits must live until Materialize has run.
  source_ = &bits;
  fromIndex_ = fromIndex;
  length_ = length;
  pending_ = true;
}

void EncodableFlexibleBitfield::Materialize() const {
  std::vector<bool>& values = MutableValue();
  if (!source_) {
    values.assign(defaultLength_, false);
    return;
  }
  values.assign(length_, false);
  // Only the set bits are written, a word at a time.
  for (std::size_t done = 0; done < length_; done += 64) {
    const int width = int(std::min<std::size_t>(64, length_ - done));
    // Left-aligns a short last chunk: 70 bits are read as 64 and then 6, shifted by 58, so a lead
    // of 0 means element 64.
    std::uint64_t word = source_->Int(fromIndex_ + done, width) << (64 - width);
    while (word) {
      const int lead = std::countl_zero(word);
      values[done + std::size_t(lead)] = true;
      word &= ~(std::uint64_t{1} << (63 - lead));
    }
  }
}

}  // namespace brisvane::gpp
