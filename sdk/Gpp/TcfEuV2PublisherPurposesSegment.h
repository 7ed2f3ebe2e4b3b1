#pragma once
#include <array>

#include "sdk/Gpp/AbstractLazilyEncodableSegment.h"
#include "sdk/Gpp/EncodableBitStringFields.h"
#include "sdk/Gpp/PackedBitString.h"
#include "sdk/Gpp/RecycledAllocation.h"
#include "sdk/Gpp/EncodableFixedBitfield.h"
#include "sdk/Gpp/EncodableFixedInteger.h"
#include "sdk/Gpp/EncodableFlexibleBitfield.h"

namespace brisvane::gpp {

// The publisher purposes segment (type 3), with its custom purposes. It holds its fields itself,
// in decoding order.
class TcfEuV2PublisherPurposesSegment final : public AbstractLazilyEncodableSegment<EncodableBitStringFields>,
                                  public RecycledAllocation<TcfEuV2PublisherPurposesSegment> {
 public:
  TcfEuV2PublisherPurposesSegment();

 protected:
  std::span<const std::string_view> GetFieldNames() const override;
  EncodableBitStringFields InitializeFields() override;
  // DecodingException "Unable to decode TcfEuV2PublisherPurposesSegment 'text'" around any failure.
  void DecodeSegment(const std::string& text, EncodableBitStringFields& fields) override;

 private:
  // The bits of the last decode: a long field lists its ids from them when first read.
  PackedBitString bits_;
  bool bitsInUse_ = false;
  int CustomPurposes() const { return numCustomPurposes_.GetTypedValue(); }

  EncodableFixedInteger segmentType_{3, 3};
  EncodableFixedBitfield publisherConsents_{std::size_t{24}};
  EncodableFixedBitfield publisherLegitimateInterests_{std::size_t{24}};
  EncodableFixedInteger numCustomPurposes_{6, 0};
  // As long as the count decoded just before them; the count is a sibling member, so the
  // supplier lives exactly as long as the bitfields.
  EncodableFlexibleBitfield publisherCustomConsents_{[this] { return CustomPurposes(); }};
  EncodableFlexibleBitfield publisherCustomLegitimateInterests_{[this] { return CustomPurposes(); }};
  std::array<AbstractEncodableBitStringDataType*, 6> ordered_{&segmentType_,     &publisherConsents_,
                                                              &publisherLegitimateInterests_, &numCustomPurposes_,
                                                              &publisherCustomConsents_, &publisherCustomLegitimateInterests_};
};

}  // namespace brisvane::gpp
