/*
 * Reads a 12-bit entry count and then that many entries, each a key, a type and a range section
 * that expands to ids. Two roads cover the same layout: Substring cuts the text that Decode reads,
 * and Measure finds the length that DecodeFrom takes from packed bits. All four walk with a
 * running index, because an entry's start is known only once the section before it has been
 * measured. The key and type widths given to the constructor must match the data, or the walk
 * loses its place.
 */
#include "sdk/Gpp/EncodableArrayOfFixedIntegerRanges.h"

#include <string>

#include "sdk/Gpp/BitString.h"
#include "sdk/Gpp/DecodingException.h"
#include "sdk/Gpp/EncodableFixedIntegerRange.h"
#include "sdk/Gpp/FixedIntegerEncoder.h"
#include "sdk/Gpp/FixedIntegerRangeEncoder.h"
#include "sdk/Gpp/SubstringException.h"

namespace brisvane::gpp {

EncodableArrayOfFixedIntegerRanges::EncodableArrayOfFixedIntegerRanges(int keyBitStringLength, int typeBitStringLength,
                                                                       std::vector<RangeEntry> value,
                                                                       bool hardFailIfMissing)
    : AbstractEncodableBitStringDataTypeOf(hardFailIfMissing),
      keyBitStringLength_(keyBitStringLength),
      typeBitStringLength_(typeBitStringLength) {
  SetValue(std::move(value));
}

void EncodableArrayOfFixedIntegerRanges::Decode(std::string_view bitString) {
  DecodeWith([&] {
    // The cap is the number of possible keys times MaxId, so a 6-bit key gives 64 * MaxId. The
    // shift is done in 64 bits to keep the product out of int.
    const std::int64_t maxTotal = (std::int64_t(1) << keyBitStringLength_) * FixedIntegerRangeEncoder::MaxId;
    std::int64_t total = 0;
    std::vector<RangeEntry> entries;
    const int count = FixedIntegerEncoder::Decode(TakeBits(bitString, 0, 12));
    std::size_t index = 12;
    for (int i = 0; i < count; ++i) {
      const std::int32_t key = FixedIntegerEncoder::Decode(TakeBits(bitString, index, std::size_t(keyBitStringLength_)));
      index += std::size_t(keyBitStringLength_);
      const std::int32_t type = FixedIntegerEncoder::Decode(TakeBits(bitString, index, std::size_t(typeBitStringLength_)));
      index += std::size_t(typeBitStringLength_);
      // The section carries no length of its own, so it is measured first: the ids are decoded
      // from exactly these bits and the index then lands on the next key.
      const std::size_t length = EncodableFixedIntegerRange::SectionLength(bitString, index);
      std::vector<std::int32_t> ids = FixedIntegerRangeEncoder::Decode(bitString.substr(index, length));
      index += length;
      total += std::int64_t(ids.size());
      // Tested after each entry, so an oversized list stops here instead of growing through the
      // remaining entries.
      if (total > maxTotal) {
        throw DecodingException("Invalid publisher restrictions: more than " + std::to_string(maxTotal) + " ids");
      }
      entries.emplace_back(key, type, std::move(ids));
    }
    return entries;
  });
}

bool EncodableArrayOfFixedIntegerRanges::StartsAt(std::string_view bitString, std::size_t fromIndex) const {
  // The order matters: sizes are unsigned, so subtracting a fromIndex past the end would wrap to a
  // huge number. Twelve bits are enough here, since they hold the count, which may be zero.
  return fromIndex <= bitString.size() && bitString.size() - fromIndex >= 12;
}

std::string_view EncodableArrayOfFixedIntegerRanges::Substring(std::string_view bitString,
                                                               std::size_t fromIndex) const {
  try {
    const int count = FixedIntegerEncoder::Decode(TakeBits(bitString, fromIndex, 12));
    std::size_t index = fromIndex + 12;
    for (int i = 0; i < count; ++i) {
      // Key and type are stepped over unread; with widths 6 and 2 and a 29-bit section, an entry
      // takes 37 bits.
      index += std::size_t(keyBitStringLength_ + typeBitStringLength_);
      index += EncodableFixedIntegerRange::SectionLength(bitString, index);
    }
    return TakeBits(bitString, fromIndex, index - fromIndex);
  } catch (const SubstringException&) {
    throw;
  } catch (const std::exception&) {
    throw SubstringException(std::current_exception());
  }
}

bool EncodableArrayOfFixedIntegerRanges::StartsAt(const PackedBitString& bits, std::size_t fromIndex) const {
  return fromIndex <= bits.size() && bits.size() - fromIndex >= 12;
}

// Walks the same layout as Substring without making text. A count of zero measures 12.
std::size_t EncodableArrayOfFixedIntegerRanges::Measure(const PackedBitString& bits, std::size_t fromIndex) const {
  bits.Require(fromIndex, 12);
  const std::size_t count = std::size_t(bits.Int(fromIndex, 12));
  std::size_t index = fromIndex + 12;
  for (std::size_t i = 0; i < count; ++i) {
    index += std::size_t(keyBitStringLength_ + typeBitStringLength_);
    index += EncodableFixedIntegerRange::SectionLength(bits, index);
  }
  bits.Require(fromIndex, index - fromIndex);
  return index - fromIndex;
}

void EncodableArrayOfFixedIntegerRanges::DecodeFrom(const PackedBitString& bits, std::size_t fromIndex,
                                                    std::size_t length) {
  // Keys and types wider than 31 bits, or a layout that does not fit, take the text road.
  if (keyBitStringLength_ > 31 || typeBitStringLength_ > 31 || length < 12) return Decode(bits.Text(fromIndex, length));
  DecodeWith([&] {
    const std::int64_t maxTotal = (std::int64_t(1) << keyBitStringLength_) * FixedIntegerRangeEncoder::MaxId;
    std::int64_t total = 0;
    std::vector<RangeEntry> entries;
    // Where this field stops: bits past it may belong to the next field, so lying inside the
    // packed string is not enough.
    const std::size_t end = fromIndex + length;
    const std::size_t count = std::size_t(bits.Int(fromIndex, 12));
    std::size_t index = fromIndex + 12;
    for (std::size_t i = 0; i < count; ++i) {
      // Must come before the two reads below, which take the key and type without a Require of
      // their own.
      if (index + std::size_t(keyBitStringLength_ + typeBitStringLength_) > end) {
        throw DecodingException("Undecodable publisher restrictions: an entry runs past its bits");
      }
      const std::int32_t key = std::int32_t(bits.Int(index, keyBitStringLength_));
      index += std::size_t(keyBitStringLength_);
      const std::int32_t type = std::int32_t(bits.Int(index, typeBitStringLength_));
      index += std::size_t(typeBitStringLength_);
      const std::size_t section = EncodableFixedIntegerRange::SectionLength(bits, index);
      std::vector<std::int32_t> ids;
      FixedIntegerRangeEncoder::Decode(bits, index, section, ids);
      index += section;
      total += std::int64_t(ids.size());
      if (total > maxTotal) {
        throw DecodingException("Invalid publisher restrictions: more than " + std::to_string(maxTotal) + " ids");
      }
      entries.emplace_back(key, type, std::move(ids));
    }
    return entries;
  });
}

}  // namespace brisvane::gpp
