/*
 * Declares an integer field that is cut from text or packed bits by a width fixed at construction.
 */
#pragma once
#include <cstdint>

#include "sdk/Gpp/AbstractEncodableBitStringDataTypeOf.h"

namespace brisvane::gpp {

// An unsigned integer of a fixed number of bits.
class EncodableFixedInteger final : public AbstractEncodableBitStringDataTypeOf<std::int32_t> {
 public:
  EncodableFixedInteger(int bitStringLength, std::int32_t value);
  void Decode(std::string_view bitString) override;
  std::string_view Substring(std::string_view bitString, std::size_t fromIndex) const override;
  std::size_t Measure(const PackedBitString& bits, std::size_t fromIndex) const override;
  // Lengths over 31 bits are decoded as text.
  void DecodeFrom(const PackedBitString& bits, std::size_t fromIndex, std::size_t length) override;

 private:
  // Used by Substring and Measure; DecodeFrom goes by the length it is handed.
  int bitStringLength_;
};

}  // namespace brisvane::gpp
