#pragma once
#include <array>

#include "sdk/Gpp/AbstractLazilyEncodableSegment.h"
#include "sdk/Gpp/EncodableArrayOfFixedIntegerRanges.h"
#include "sdk/Gpp/EncodableBitStringFields.h"
#include "sdk/Gpp/PackedBitString.h"
#include "sdk/Gpp/RecycledAllocation.h"
#include "sdk/Gpp/EncodableBoolean.h"
#include "sdk/Gpp/EncodableDatetime.h"
#include "sdk/Gpp/EncodableFixedBitfield.h"
#include "sdk/Gpp/EncodableFixedInteger.h"
#include "sdk/Gpp/EncodableFixedString.h"
#include "sdk/Gpp/EncodableOptimizedFixedRange.h"

namespace brisvane::gpp {

// The core string: version, dates, CMP, purposes, vendor consents and publisher restrictions.
// The segment holds its fields itself, in decoding order, so a decode looks no field up by name.
class TcfEuV2CoreSegment final : public AbstractLazilyEncodableSegment<EncodableBitStringFields>,
                                  public RecycledAllocation<TcfEuV2CoreSegment> {
 public:
  TcfEuV2CoreSegment();

 protected:
  std::span<const std::string_view> GetFieldNames() const override;
  EncodableBitStringFields InitializeFields() override;
  // DecodingException "Unable to decode TcfEuV2CoreSegment 'text'" around any failure.
  void DecodeSegment(const std::string& text, EncodableBitStringFields& fields) override;

 private:
  // The bits of the last decode: a long field lists its ids from them when first read.
  PackedBitString bits_;
  bool bitsInUse_ = false;
  EncodableFixedInteger version_;
  EncodableDatetime created_;
  EncodableDatetime lastUpdated_;
  EncodableFixedInteger cmpId_{12, 0};
  EncodableFixedInteger cmpVersion_{12, 0};
  EncodableFixedInteger consentScreen_{6, 0};
  EncodableFixedString consentLanguage_{2, "EN"};
  EncodableFixedInteger vendorListVersion_{12, 0};
  EncodableFixedInteger policyVersion_{6, 2};
  EncodableBoolean isServiceSpecific_{false};
  EncodableBoolean useNonStandardStacks_{false};
  EncodableFixedBitfield specialFeatureOptins_{std::size_t{12}};
  EncodableFixedBitfield purposeConsents_{std::size_t{24}};
  EncodableFixedBitfield purposeLegitimateInterests_{std::size_t{24}};
  EncodableBoolean purposeOneTreatment_{false};
  EncodableFixedString publisherCountryCode_{2, "AA"};
  EncodableOptimizedFixedRange vendorConsents_{{}};
  EncodableOptimizedFixedRange vendorLegitimateInterests_{{}};
  // Older strings end before the restrictions: running out of bits there is not an error.
  EncodableArrayOfFixedIntegerRanges publisherRestrictions_{6, 2, {}, false};
  std::array<AbstractEncodableBitStringDataType*, 19> ordered_;
};

}  // namespace brisvane::gpp
