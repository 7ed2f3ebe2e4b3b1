/*
 * Sets up the core fields with their widths and defaults, then fills them from the segment's text.
 * The constructor installs the defaults, so the fields exist before any decoding. DecodeSegment
 * turns base64url text into bits and hands them to the bit string decoder with the ordered field
 * names, which match the keys registered here.
 */
#include "bench/gpp/reference/TcfEuV2CoreSegment.h"

#include <chrono>
#include <exception>
#include <memory>

#include "bench/gpp/reference/BitStringEncoder.h"
#include "bench/gpp/reference/DecodingException.h"
#include "bench/gpp/reference/ExceptionCause.h"
#include "bench/gpp/reference/EncodableArrayOfFixedIntegerRanges.h"
#include "bench/gpp/reference/EncodableBoolean.h"
#include "bench/gpp/reference/EncodableDatetime.h"
#include "bench/gpp/reference/EncodableFixedBitfield.h"
#include "bench/gpp/reference/EncodableFixedInteger.h"
#include "bench/gpp/reference/EncodableFixedString.h"
#include "bench/gpp/reference/EncodableOptimizedFixedRange.h"
#include "bench/gpp/reference/FixedIntegerEncoder.h"
#include "bench/gpp/reference/TcfEuV2.h"
#include "bench/gpp/reference/TcfEuV2Field.h"
#include "bench/gpp/reference/TraditionalBase64UrlEncoder.h"

namespace brisvane::gpp_reference {

// Called here because a base class constructor could not reach this override.
TcfEuV2CoreSegment::TcfEuV2CoreSegment() { Fields = InitializeFields(); }

std::span<const std::string_view> TcfEuV2CoreSegment::GetFieldNames() const {
  return TcfEuV2Field::Tcfeuv2CoreSegmentFieldNames;
}

EncodableBitStringFields TcfEuV2CoreSegment::InitializeFields() {
  // One clock reading serves both dates, so Created and LastUpdated start out equal.
  const DateTime now = std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
  EncodableBitStringFields fields;
  // Width in bits first, then the default; the 6-bit version fills exactly the first base64url
  // character, 'C' for version 2.
  fields.Put(TcfEuV2Field::Version, std::make_unique<EncodableFixedInteger>(6, TcfEuV2::Version));
  fields.Put(TcfEuV2Field::Created, std::make_unique<EncodableDatetime>(now));
  fields.Put(TcfEuV2Field::LastUpdated, std::make_unique<EncodableDatetime>(now));
  fields.Put(TcfEuV2Field::CmpID, std::make_unique<EncodableFixedInteger>(12, 0));
  fields.Put(TcfEuV2Field::CmpVersion, std::make_unique<EncodableFixedInteger>(12, 0));
  fields.Put(TcfEuV2Field::ConsentScreen, std::make_unique<EncodableFixedInteger>(6, 0));
  // Two letters; at six bits each, 12 bits.
  fields.Put(TcfEuV2Field::ConsentLanguage, std::make_unique<EncodableFixedString>(2, "EN"));
  fields.Put(TcfEuV2Field::VendorListVersion, std::make_unique<EncodableFixedInteger>(12, 0));
  fields.Put(TcfEuV2Field::PolicyVersion, std::make_unique<EncodableFixedInteger>(6, 2));
  fields.Put(TcfEuV2Field::IsServiceSpecific, std::make_unique<EncodableBoolean>(false));
  fields.Put(TcfEuV2Field::UseNonStandardStacks, std::make_unique<EncodableBoolean>(false));
  // The vector gives both the default and the length, here 12 bits, all off.
  fields.Put(TcfEuV2Field::SpecialFeatureOptins, std::make_unique<EncodableFixedBitfield>(std::vector<bool>(12, false)));
  fields.Put(TcfEuV2Field::PurposeConsents, std::make_unique<EncodableFixedBitfield>(std::vector<bool>(24, false)));
  fields.Put(TcfEuV2Field::PurposeLegitimateInterests,
             std::make_unique<EncodableFixedBitfield>(std::vector<bool>(24, false)));
  fields.Put(TcfEuV2Field::PurposeOneTreatment, std::make_unique<EncodableBoolean>(false));
  fields.Put(TcfEuV2Field::PublisherCountryCode, std::make_unique<EncodableFixedString>(2, "AA"));
  // No width is given: the data itself says how long the id list is.
  fields.Put(TcfEuV2Field::VendorConsents, std::make_unique<EncodableOptimizedFixedRange>(std::vector<std::int32_t>{}));
  fields.Put(TcfEuV2Field::VendorLegitimateInterests,
             std::make_unique<EncodableOptimizedFixedRange>(std::vector<std::int32_t>{}));
  // Older strings end before the restrictions: running out of bits there is not an error.
  fields.Put(TcfEuV2Field::PublisherRestrictions,
             std::make_unique<EncodableArrayOfFixedIntegerRanges>(6, 2, std::vector<RangeEntry>{}, false));
  return fields;
}

void TcfEuV2CoreSegment::DecodeSegment(const std::string& text, EncodableBitStringFields& fields) {
  try {
    const std::string bits = TraditionalBase64UrlEncoder::GetInstance().Decode(text);
    // The bits carry no keys, so the order of the names alone decides which field gets which bits.
    BitStringEncoder::GetInstance().Decode(bits, GetFieldNames(), fields);
  } catch (const std::exception&) {
    // A failure of either step ends up as one exception type with the original kept as its cause;
    // current_exception has to be taken inside the handler.
    throw DecodingException("Unable to decode TcfEuV2CoreSegment '" + Excerpt(text) + "'", std::current_exception());
  }
}

}  // namespace brisvane::gpp_reference
