#pragma once
#include <array>

#include "sdk/Gpp/AbstractLazilyEncodableSegment.h"
#include "sdk/Gpp/EncodableBitStringFields.h"
#include "sdk/Gpp/PackedBitString.h"
#include "sdk/Gpp/RecycledAllocation.h"
#include "sdk/Gpp/EncodableFixedInteger.h"
#include "sdk/Gpp/EncodableOptimizedFixedRange.h"

namespace brisvane::gpp {

// The allowed vendors segment (type 2). It holds its fields itself, in decoding order.
class TcfEuV2VendorsAllowedSegment final : public AbstractLazilyEncodableSegment<EncodableBitStringFields>,
                                  public RecycledAllocation<TcfEuV2VendorsAllowedSegment> {
 public:
  TcfEuV2VendorsAllowedSegment();

 protected:
  std::span<const std::string_view> GetFieldNames() const override;
  EncodableBitStringFields InitializeFields() override;
  // DecodingException "Unable to decode TcfEuV2VendorsAllowedSegment 'text'" around any failure.
  void DecodeSegment(const std::string& text, EncodableBitStringFields& fields) override;

 private:
  // The bits of the last decode: a long field lists its ids from them when first read.
  PackedBitString bits_;
  bool bitsInUse_ = false;
  EncodableFixedInteger segmentType_{3, 2};
  EncodableOptimizedFixedRange vendorsAllowed_{{}};
  std::array<AbstractEncodableBitStringDataType*, 2> ordered_{&segmentType_, &vendorsAllowed_};
};

}  // namespace brisvane::gpp
