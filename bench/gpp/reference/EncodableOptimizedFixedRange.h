#pragma once
#include <cstdint>
#include <vector>

#include "bench/gpp/reference/AbstractEncodableBitStringDataTypeOf.h"

namespace brisvane::gpp_reference {

// A vendor section: 16-bit highest id, a form bit, then a bitfield of that many bits or a range
// section.
class EncodableOptimizedFixedRange final : public AbstractEncodableBitStringDataTypeOf<std::vector<std::int32_t>> {
 public:
  explicit EncodableOptimizedFixedRange(std::vector<std::int32_t> value);
  // Stores the distinct ids ascending.
  void SetValue(const FieldValue& value) override;
  void Decode(std::string_view bitString) override;
  std::string_view Substring(std::string_view bitString, std::size_t fromIndex) const override;
};

}  // namespace brisvane::gpp_reference
