/*
 * Handles an id list that is written either as a bitfield or as a range section. Substring reads
 * the highest id and the form bit to learn how far the field reaches, and Decode leaves the
 * expansion to OptimizedFixedRangeEncoder. Values set directly are sorted and freed of repeats
 * first.
 */
#include "bench/gpp/reference/EncodableOptimizedFixedRange.h"

#include "bench/gpp/reference/BitString.h"
#include "bench/gpp/reference/EncodableFixedIntegerRange.h"
#include "bench/gpp/reference/FixedIntegerEncoder.h"
#include "bench/gpp/reference/OptimizedFixedRangeEncoder.h"
#include "bench/gpp/reference/SubstringException.h"

namespace brisvane::gpp_reference {

EncodableOptimizedFixedRange::EncodableOptimizedFixedRange(std::vector<std::int32_t> value) {
  SetValue(std::move(value));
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
    // The form bit follows the 16-bit id, so the body starts at offset 17. A bitfield with highest
    // id 5 takes 17 + 5 = 22 bits; a range section with one single id takes 17 + 29 = 46.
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

}  // namespace brisvane::gpp_reference
