/*
 * Stores a list of ids and finds where its variable-length section ends. SectionLength reads the
 * count and hops from one flag bit to the next; Substring uses it to cut the text that Decode
 * expands into ids.
 */
#include "bench/gpp/reference/EncodableFixedIntegerRange.h"

#include <algorithm>

#include "bench/gpp/reference/BitString.h"
#include "bench/gpp/reference/FixedIntegerEncoder.h"
#include "bench/gpp/reference/FixedIntegerRangeEncoder.h"
#include "bench/gpp/reference/SubstringException.h"

namespace brisvane::gpp_reference {

std::vector<std::int32_t> SortedDistinct(std::vector<std::int32_t> ids) {
  std::sort(ids.begin(), ids.end());
  // unique drops only neighbouring repeats, so the sort must come first: 5, 3, 5 becomes 3, 5.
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
    // A flag bit plus one 16-bit id is 17 bits, plus two ids 33. A range and a single id thus give
    // 12 + 33 + 17 = 62.
    for (int i = 0; i < count; ++i) index += BitAt(bitString, index) == '1' ? 33 : 17;
    // The loop looks at flag bits alone, so this cut is what checks that the last entry's ids are
    // present.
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

}  // namespace brisvane::gpp_reference
