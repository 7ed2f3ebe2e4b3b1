/*
 * Reads a counted list of entries in which the length of one entry is known only after its range
 * section has been walked. Substring measures the whole field without building ids, while Decode
 * takes the same path and fills the entries. Both get section lengths from
 * EncodableFixedIntegerRange::SectionLength, so they agree on where the next entry starts.
 */
#include "bench/gpp/reference/EncodableArrayOfFixedIntegerRanges.h"

#include <string>

#include "bench/gpp/reference/BitString.h"
#include "bench/gpp/reference/DecodingException.h"
#include "bench/gpp/reference/EncodableFixedIntegerRange.h"
#include "bench/gpp/reference/FixedIntegerEncoder.h"
#include "bench/gpp/reference/FixedIntegerRangeEncoder.h"
#include "bench/gpp/reference/SubstringException.h"

namespace brisvane::gpp_reference {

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
    // The cast comes first so that shift and product are done in 64 bits. With 6-bit keys the
    // limit is 64 * MaxId.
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
      // This call has to come before substr, because it proves that the section's bits are present
      // and gives its exact size.
      const std::size_t length = EncodableFixedIntegerRange::SectionLength(bitString, index);
      std::vector<std::int32_t> ids = FixedIntegerRangeEncoder::Decode(bitString.substr(index, length));
      index += length;
      total += std::int64_t(ids.size());
      // The range decoder limits one section; this sum limits all of them together, and stops a
      // repeated large entry from piling up in memory.
      if (total > maxTotal) {
        throw DecodingException("Invalid publisher restrictions: more than " + std::to_string(maxTotal) + " ids");
      }
      entries.emplace_back(key, type, std::move(ids));
    }
    return entries;
  });
}

bool EncodableArrayOfFixedIntegerRanges::StartsAt(std::string_view bitString, std::size_t fromIndex) const {
  // The first test guards the second: the sizes are unsigned, so a fromIndex past the end would
  // wrap to a huge remainder.
  return fromIndex <= bitString.size() && bitString.size() - fromIndex >= 12;
}

std::string_view EncodableArrayOfFixedIntegerRanges::Substring(std::string_view bitString,
                                                               std::size_t fromIndex) const {
  try {
    const int count = FixedIntegerEncoder::Decode(TakeBits(bitString, fromIndex, 12));
    std::size_t index = fromIndex + 12;
    for (int i = 0; i < count; ++i) {
      // Key and type are stepped over unread. If the string ends inside them, the section walk on
      // the next line fails.
      index += std::size_t(keyBitStringLength_ + typeBitStringLength_);
      index += EncodableFixedIntegerRange::SectionLength(bitString, index);
    }
    return TakeBits(bitString, fromIndex, index - fromIndex);
  } catch (const SubstringException&) {
    // Passed on unchanged, so that it is not wrapped in a second SubstringException by the handler
    // below.
    throw;
  } catch (const std::exception&) {
    throw SubstringException(std::current_exception());
  }
}

}  // namespace brisvane::gpp_reference
