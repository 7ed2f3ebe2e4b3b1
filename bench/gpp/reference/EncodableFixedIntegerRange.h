#pragma once
#include <cstdint>
#include <vector>

#include "bench/gpp/reference/AbstractEncodableBitStringDataTypeOf.h"

namespace brisvane::gpp_reference {

// A range section: 12-bit count, then 17 bits per single id and 33 per range.
class EncodableFixedIntegerRange final : public AbstractEncodableBitStringDataTypeOf<std::vector<std::int32_t>> {
 public:
  // Starts as an empty list.
  EncodableFixedIntegerRange();
  // Stores the distinct ids ascending.
  void SetValue(const FieldValue& value) override;
  void Decode(std::string_view bitString) override;
  std::string_view Substring(std::string_view bitString, std::size_t fromIndex) const override;

  // The bit length of the range section at `fromIndex`, walked without decoding ids.
  // SubstringException when its bits run out.
  static std::size_t SectionLength(std::string_view bitString, std::size_t fromIndex);
};

// Distinct values ascending (the encoding side of the id lists).
std::vector<std::int32_t> SortedDistinct(std::vector<std::int32_t> ids);

}  // namespace brisvane::gpp_reference
