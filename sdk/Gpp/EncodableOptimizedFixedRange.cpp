#include "sdk/Gpp/EncodableOptimizedFixedRange.h"

#include "sdk/Gpp/BitString.h"
#include "sdk/Gpp/EncodableFixedIntegerRange.h"
#include "sdk/Gpp/FixedIntegerEncoder.h"
#include "sdk/Gpp/OptimizedFixedRangeEncoder.h"
#include "sdk/Gpp/SubstringException.h"

namespace brisvane::gpp {

EncodableOptimizedFixedRange::EncodableOptimizedFixedRange(std::vector<std::int32_t> value) {
  // What SetValue would store (no validator can be attached yet).
  SetStoredValue(SortedDistinct(std::move(value)));
}

void EncodableOptimizedFixedRange::SetValue(const FieldValue& value) {
  AbstractEncodableBitStringDataTypeOf::SetValue(SortedDistinct(std::get<std::vector<std::int32_t>>(value)));
}

void EncodableOptimizedFixedRange::Decode(std::string_view bitString) {
  DecodeWith([&] { return OptimizedFixedRangeEncoder::Decode(bitString); });
}

std::string_view EncodableOptimizedFixedRange::Substring(std::string_view bitString, std::size_t fromIndex) const {
  try {
    const std::size_t maxId = std::size_t(FixedIntegerEncoder::Decode(TakeBits(bitString, fromIndex, 16)));
    const std::size_t rest = BitAt(bitString, fromIndex + 16) == '1'
                                 ? EncodableFixedIntegerRange::SectionLength(bitString, fromIndex + 17)
                                 : maxId;
    return TakeBits(bitString, fromIndex, 17 + rest);
  } catch (const SubstringException&) {
    throw;
  } catch (const std::exception&) {
    throw SubstringException(std::current_exception());
  }
}

std::size_t EncodableOptimizedFixedRange::Measure(const PackedBitString& bits, std::size_t fromIndex) const {
  measuredBits_ = nullptr;
  bits.Require(fromIndex, 16);
  const std::size_t maxId = std::size_t(bits.Int(fromIndex, 16));
  bits.Require(fromIndex + 16, 1);
  if (!bits.Bit(fromIndex + 16)) {
    bits.Require(fromIndex, 17 + maxId);
    return 17 + maxId;
  }
  // The range form, walked as its length is measured (the same requirements in the same order),
  // each entry checked on the way while its bits are there: a cut section fails on its length
  // before any entry's fault, as it does on the text road.
  const std::size_t section = fromIndex + 17;
  bits.Require(section, 12);
  const std::size_t count = std::size_t(bits.Int(section, 12));
  FixedIntegerRangeEncoder::EntryCheck check;
  std::size_t index = section + 12;
  for (std::size_t i = 0; i < count; ++i) {
    if (index >= bits.size()) bits.Require(index, 1);
    // One read holds the whole entry: the form bit, the start and, for a range, the end.
    const std::uint64_t entry = bits.Word(index);
    const bool isRange = entry >> 63;
    const std::size_t next = index + (isRange ? 33 : 17);
    if (next <= bits.size()) {
      const std::int32_t start = std::int32_t((entry >> 47) & 0xFFFF);
      check.Entry(start, isRange ? std::int32_t((entry >> 31) & 0xFFFF) : start, isRange);
    }
    index = next;
  }
  bits.Require(section, index - section);
  bits.Require(fromIndex, 17 + (index - section));
  measuredBits_ = &bits;
  measuredFrom_ = fromIndex;
  measuredLength_ = 17 + (index - section);
  measured_ = check;
  return measuredLength_;
}

void EncodableOptimizedFixedRange::DecodeFrom(const PackedBitString& bits, std::size_t fromIndex, std::size_t length) {
  const bool measured = measuredBits_ == &bits && measuredFrom_ == fromIndex && measuredLength_ == length;
  DecodeInPlace([&] {
    if (!measured) {
      total_ = OptimizedFixedRangeEncoder::Check(bits, fromIndex, length);
      return;
    }
    if (measured_.fault != FixedIntegerRangeEncoder::EntryCheck::Fault::None) measured_.Raise();
    total_ = std::size_t(measured_.total);
  });
  measuredBits_ = nullptr;
  source_ = &bits;
  fromIndex_ = fromIndex;
  length_ = length;
  pending_ = true;
}

void EncodableOptimizedFixedRange::Materialize() const {
  // Checked when decoded: listing the ids cannot fail.
  OptimizedFixedRangeEncoder::List(*source_, fromIndex_, length_, total_, MutableValue());
}

}  // namespace brisvane::gpp
