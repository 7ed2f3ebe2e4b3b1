/*
 * Declares an instant field of constant width: Substring cuts the 36 bits that Decode expects, so
 * no length is passed in or kept.
 */
#pragma once
#include "bench/gpp/reference/AbstractEncodableBitStringDataTypeOf.h"

namespace brisvane::gpp_reference {

// 36 bits of deciseconds since 1970-01-01 00:00:00 UTC.
class EncodableDatetime final : public AbstractEncodableBitStringDataTypeOf<DateTime> {
 public:
  explicit EncodableDatetime(DateTime value);
  void Decode(std::string_view bitString) override;
  std::string_view Substring(std::string_view bitString, std::size_t fromIndex) const override;
};

}  // namespace brisvane::gpp_reference
