/*
 * Declares a text field whose size is set at construction and does not depend on the value later
 * stored.
 */
#pragma once
#include <string>

#include "bench/gpp/reference/AbstractEncodableBitStringDataTypeOf.h"

namespace brisvane::gpp_reference {

// `stringLength` letters of 6 bits each.
class EncodableFixedString final : public AbstractEncodableBitStringDataTypeOf<std::string> {
 public:
  EncodableFixedString(int stringLength, std::string value);
  void Decode(std::string_view bitString) override;
  std::string_view Substring(std::string_view bitString, std::size_t fromIndex) const override;

 private:
  // Counted in letters; Substring multiplies by 6 to get bits.
  int stringLength_;
};

}  // namespace brisvane::gpp_reference
