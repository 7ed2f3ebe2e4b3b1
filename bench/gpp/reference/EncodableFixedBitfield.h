#pragma once
#include <vector>

#include "bench/gpp/reference/AbstractEncodableBitStringDataTypeOf.h"

namespace brisvane::gpp_reference {

// A bitfield whose element count is the length of the list it was built with.
class EncodableFixedBitfield final : public AbstractEncodableBitStringDataTypeOf<std::vector<bool>> {
 public:
  explicit EncodableFixedBitfield(std::vector<bool> value);
  // Stores a copy padded with false, or cut, to the element count.
  void SetValue(const FieldValue& value) override;
  void Decode(std::string_view bitString) override;
  std::string_view Substring(std::string_view bitString, std::size_t fromIndex) const override;

 private:
  std::size_t numElements_;
};

}  // namespace brisvane::gpp_reference
