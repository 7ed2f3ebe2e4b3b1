/*
 * Declares a boolean field whose width is fixed at one bit by Substring, so construction needs
 * nothing but a starting value.
 */
#pragma once
#include "bench/gpp/reference/AbstractEncodableBitStringDataTypeOf.h"

namespace brisvane::gpp_reference {

// One bit.
class EncodableBoolean final : public AbstractEncodableBitStringDataTypeOf<bool> {
 public:
  explicit EncodableBoolean(bool value);
  void Decode(std::string_view bitString) override;
  std::string_view Substring(std::string_view bitString, std::size_t fromIndex) const override;
};

}  // namespace brisvane::gpp_reference
