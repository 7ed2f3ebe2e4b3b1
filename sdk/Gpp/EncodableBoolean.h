/*
 * Declares a bool field with two roads in: Substring cuts the text for Decode, and Measure gives
 * the length for DecodeFrom.
 */
#pragma once
#include "sdk/Gpp/AbstractEncodableBitStringDataTypeOf.h"

namespace brisvane::gpp {

// One bit.
class EncodableBoolean final : public AbstractEncodableBitStringDataTypeOf<bool> {
 public:
  explicit EncodableBoolean(bool value);
  void Decode(std::string_view bitString) override;
  std::string_view Substring(std::string_view bitString, std::size_t fromIndex) const override;
  std::size_t Measure(const PackedBitString& bits, std::size_t fromIndex) const override;
  // A length other than 1 is passed on to Decode.
  void DecodeFrom(const PackedBitString& bits, std::size_t fromIndex, std::size_t length) override;
};

}  // namespace brisvane::gpp
