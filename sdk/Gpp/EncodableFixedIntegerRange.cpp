/*
 * Reads a list of ids stored as a 12-bit entry count followed by entries that are single ids or
 * ranges. SectionLength walks them to find where the section ends, in one form for text and one
 * for packed bits, and Substring and Measure rest on it. Expanding the entries into ids is left to
 * FixedIntegerRangeEncoder.
 */
#include "sdk/Gpp/EncodableFixedIntegerRange.h"

#include <algorithm>

#include "sdk/Gpp/BitString.h"
#include "sdk/Gpp/FixedIntegerEncoder.h"
#include "sdk/Gpp/FixedIntegerRangeEncoder.h"
#include "sdk/Gpp/SubstringException.h"

namespace brisvane::gpp {

std::vector<std::int32_t> SortedDistinct(std::vector<std::int32_t> ids) {
  std::sort(ids.begin(), ids.end());
  // unique drops only neighbouring repeats, so the sort must come first: 5, 2, 5 becomes 2, 5.
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

EncodableFixedIntegerRange::EncodableFixedIntegerRange() { SetStoredValue({}); }

void EncodableFixedIntegerRange::SetValue(const FieldValue& value) {
  AbstractEncodableBitStringDataTypeOf::SetValue(SortedDistinct(std::get<std::vector<std::int32_t>>(value)));
}

void EncodableFixedIntegerRange::Decode(std::string_view bitString) {
  DecodeWith([&] { return FixedIntegerRangeEncoder::Decode(bitString); });
}

std::size_t EncodableFixedIntegerRange::SectionLength(std::string_view bitString, std::size_t fromIndex) {
  try {
    const int count = FixedIntegerEncoder::Decode(TakeBits(bitString, fromIndex, 12));
    std::size_t index = fromIndex + 12;
    // A set form bit marks a range of 1 + 16 + 16 bits, a clear one a single id of 1 + 16. One of
    // each gives 12 + 33 + 17 = 62.
    for (int i = 0; i < count; ++i) index += BitAt(bitString, index) == '1' ? 33 : 17;
    return TakeBits(bitString, fromIndex, index - fromIndex).size();
  } catch (const SubstringException&) {
    throw;
  } catch (const std::exception&) {
    throw SubstringException(std::current_exception());
  }
}

std::string_view EncodableFixedIntegerRange::Substring(std::string_view bitString, std::size_t fromIndex) const {
  return bitString.substr(fromIndex, SectionLength(bitString, fromIndex));
}

std::size_t EncodableFixedIntegerRange::SectionLength(const PackedBitString& bits, std::size_t fromIndex) {
  bits.Require(fromIndex, 12);
  const std::size_t count = std::size_t(bits.Int(fromIndex, 12));
  std::size_t index = fromIndex + 12;
  for (std::size_t i = 0; i < count; ++i) {
    // Needed for each entry, because its form bit is read before the section's full length is
    // known.
    bits.Require(index, 1);
    index += bits.Bit(index) ? 33 : 17;
  }
  bits.Require(fromIndex, index - fromIndex);
  return index - fromIndex;
}

std::size_t EncodableFixedIntegerRange::Measure(const PackedBitString& bits, std::size_t fromIndex) const {
  return SectionLength(bits, fromIndex);
}

void EncodableFixedIntegerRange::DecodeFrom(const PackedBitString& bits, std::size_t fromIndex, std::size_t length) {
  DecodeInPlace([&] { FixedIntegerRangeEncoder::Decode(bits, fromIndex, length, MutableValue()); });
}

}  // namespace brisvane::gpp
