#pragma once
#include <cstdint>

#include "bench/gpp/reference/AbstractEncodableBitStringDataTypeOf.h"

namespace brisvane::gpp_reference {

// An unsigned integer of a fixed number of bits.
class EncodableFixedInteger final : public AbstractEncodableBitStringDataTypeOf<std::int32_t> {
 public:
  EncodableFixedInteger(int bitStringLength, std::int32_t value);
  void Decode(std::string_view bitString) override;
  std::string_view Substring(std::string_view bitString, std::size_t fromIndex) const override;

 private:
  int bitStringLength_;
};

}  // namespace brisvane::gpp_reference
