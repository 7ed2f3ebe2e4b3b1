/*
 * Declares a string field whose size is given in letters, while the positions and lengths in its
 * methods are in bits.
 */
#pragma once
#include <string>

#include "sdk/Gpp/AbstractEncodableBitStringDataTypeOf.h"

namespace brisvane::gpp {

// `stringLength` letters of 6 bits each.
class EncodableFixedString final : public AbstractEncodableBitStringDataTypeOf<std::string> {
 public:
  EncodableFixedString(int stringLength, std::string value);
  void Decode(std::string_view bitString) override;
  std::string_view Substring(std::string_view bitString, std::size_t fromIndex) const override;
  std::size_t Measure(const PackedBitString& bits, std::size_t fromIndex) const override;
  void DecodeFrom(const PackedBitString& bits, std::size_t fromIndex, std::size_t length) override;

 private:
  // Substring and Measure multiply this by 6, so 2 letters take 12 bits.
  int stringLength_;
};

}  // namespace brisvane::gpp
