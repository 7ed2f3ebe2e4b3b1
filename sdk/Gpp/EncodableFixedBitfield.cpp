/*
 * Holds a list of booleans whose decoding from packed bits is put off. DecodeFrom notes where the
 * bits are and Materialize expands them later, while the text road through Decode goes straight to
 * the encoder. The element count, fixed at construction, sets the length that Substring and
 * Measure take and the size SetValue forces.
 */
#include "sdk/Gpp/EncodableFixedBitfield.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "sdk/Gpp/BitString.h"
#include "sdk/Gpp/FixedBitfieldEncoder.h"

namespace brisvane::gpp {

EncodableFixedBitfield::EncodableFixedBitfield(std::vector<bool> value) : numElements_(value.size()) {
  // What SetValue would store (no validator can be attached yet), without its copies.
  SetStoredValue(std::move(value));
}

EncodableFixedBitfield::EncodableFixedBitfield(std::size_t numElements) : numElements_(numElements) {
  pending_ = true;
}

void EncodableFixedBitfield::SetValue(const FieldValue& value) {
  std::vector<bool> list = std::get<std::vector<bool>>(value);
  list.resize(numElements_, false);
  AbstractEncodableBitStringDataTypeOf::SetValue(std::move(list));
}

void EncodableFixedBitfield::Decode(std::string_view bitString) {
  DecodeWith([&] { return FixedBitfieldEncoder::Decode(bitString); });
}

std::string_view EncodableFixedBitfield::Substring(std::string_view bitString, std::size_t fromIndex) const {
  return TakeBits(bitString, fromIndex, numElements_);
}

std::size_t EncodableFixedBitfield::Measure(const PackedBitString& bits, std::size_t fromIndex) const {
  const std::size_t length = numElements_;
  bits.Require(fromIndex, length);
  return length;
}

void EncodableFixedBitfield::DecodeFrom(const PackedBitString& bits, std::size_t fromIndex, std::size_t length) {
  // Keeps a pointer, not a copy: bits must stay alive and unchanged until Materialize has run.
  source_ = &bits;
  fromIndex_ = fromIndex;
  length_ = length;
  pending_ = true;
}

void EncodableFixedBitfield::Materialize() const {
  std::vector<bool>& values = MutableValue();
  if (!source_) {
    values.assign(numElements_, false);
    return;
  }
  values.assign(length_, false);
  // Only the set bits are written, a word at a time.
  for (std::size_t done = 0; done < length_; done += 64) {
    const int width = int(std::min<std::size_t>(64, length_ - done));
    // Moves the chunk to the top of the word so that leading zeros count list positions. Width is
    // at least 1 here, so the shift stays below 64, where it would be undefined.
    std::uint64_t word = source_->Int(fromIndex_ + done, width) << (64 - width);
    while (word) {
      const int lead = std::countl_zero(word);
      values[done + std::size_t(lead)] = true;
      // Clears the bit just handled, which is what ends the loop.
      word &= ~(std::uint64_t{1} << (63 - lead));
    }
  }
}

}  // namespace brisvane::gpp
