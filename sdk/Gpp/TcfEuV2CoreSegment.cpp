/*
 * Decodes the core segment by unpacking its text into bits_ and then filling the member fields in
 * the order of ordered_. The field names and ordered_ are passed side by side, so both must keep
 * the same order. A field may go on reading from bits_ after the decode, which is why the bits are
 * a member and not a local.
 */
#include "sdk/Gpp/TcfEuV2CoreSegment.h"

#include <chrono>
#include <exception>
#include <utility>

#include "sdk/Gpp/BitStringEncoder.h"
#include "sdk/Gpp/DecodingException.h"
#include "sdk/Gpp/ExceptionCause.h"
#include "sdk/Gpp/PackedBitString.h"
#include "sdk/Gpp/TcfEuV2.h"
#include "sdk/Gpp/TcfEuV2Field.h"
#include "sdk/Gpp/TraditionalBase64UrlEncoder.h"

namespace brisvane::gpp {
namespace {

DateTime Now() { return std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now()); }

}  // namespace

// lastUpdated_ takes its start value from created_ instead of reading the clock again, which needs
// created_ to be declared first.
TcfEuV2CoreSegment::TcfEuV2CoreSegment()
    : version_(6, TcfEuV2::Version),
      created_(Now()),
      lastUpdated_(created_.GetTypedValue()),
      ordered_{&version_,
               &created_,
               &lastUpdated_,
               &cmpId_,
               &cmpVersion_,
               &consentScreen_,
               &consentLanguage_,
               &vendorListVersion_,
               &policyVersion_,
               &isServiceSpecific_,
               &useNonStandardStacks_,
               &specialFeatureOptins_,
               &purposeConsents_,
               &purposeLegitimateInterests_,
               &purposeOneTreatment_,
               &publisherCountryCode_,
               &vendorConsents_,
               &vendorLegitimateInterests_,
               &publisherRestrictions_} {
  Fields = InitializeFields();
}

std::span<const std::string_view> TcfEuV2CoreSegment::GetFieldNames() const {
  return TcfEuV2Field::Tcfeuv2CoreSegmentFieldNames;
}

EncodableBitStringFields TcfEuV2CoreSegment::InitializeFields() { return EncodableBitStringFields(GetFieldNames(), ordered_); }

void TcfEuV2CoreSegment::DecodeSegment(const std::string& text, EncodableBitStringFields&) {
  try {
    // A field still listing from the previous bits does so before they are replaced.
    if (std::exchange(bitsInUse_, true)) {
      // GetValue is called for its effect and the result is dropped. The flag is already set by
      // now, so even a decode that fails makes the next one pass through here.
      for (AbstractEncodableBitStringDataType* field : ordered_) field->GetValue();
    }
    PackedBitString& bits = bits_;
    TraditionalBase64UrlEncoder::GetInstance().Decode(text, bits);
    BitStringEncoder::GetInstance().Decode(bits, GetFieldNames(), ordered_);
  } catch (const std::exception&) {
    // Failures of the pending reads above are wrapped too, with the caught exception kept as the
    // cause.
    throw DecodingException("Unable to decode TcfEuV2CoreSegment '" + Excerpt(text) + "'", std::current_exception());
  }
}

}  // namespace brisvane::gpp
