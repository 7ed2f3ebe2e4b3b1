/*
 * Sets up the publisher purposes fields and fills them from base64url text. The fixed part is 3 +
 * 24 + 24 + 6 = 57 bits; the two custom bitfields after it take their length from the count that
 * ends it.
 */
#include "bench/gpp/reference/TcfEuV2PublisherPurposesSegment.h"

#include <exception>
#include <memory>

#include "bench/gpp/reference/BitStringEncoder.h"
#include "bench/gpp/reference/DecodingException.h"
#include "bench/gpp/reference/ExceptionCause.h"
#include "bench/gpp/reference/EncodableFixedBitfield.h"
#include "bench/gpp/reference/EncodableFixedInteger.h"
#include "bench/gpp/reference/EncodableFlexibleBitfield.h"
#include "bench/gpp/reference/TcfEuV2Field.h"
#include "bench/gpp/reference/TraditionalBase64UrlEncoder.h"

namespace brisvane::gpp_reference {

TcfEuV2PublisherPurposesSegment::TcfEuV2PublisherPurposesSegment() { Fields = InitializeFields(); }

std::span<const std::string_view> TcfEuV2PublisherPurposesSegment::GetFieldNames() const {
  return TcfEuV2Field::Tcfeuv2PublisherPurposesSegmentFieldNames;
}

EncodableBitStringFields TcfEuV2PublisherPurposesSegment::InitializeFields() {
  EncodableBitStringFields fields;
  // Kept in a local so its address can be taken before the container owns it.
  auto numCustomPurposes = std::make_unique<EncodableFixedInteger>(6, 0);
  // The custom bitfields are as long as the count decoded just before them. The field object is
  // owned by the same container, so the pointer lives exactly as long as the bitfields.
  const EncodableFixedInteger* count = numCustomPurposes.get();
  // Reads the count when called, not now, so it gives the decoded number rather than the default
  // 0.
  const auto getLength = [count] { return std::get<std::int32_t>(count->GetValue()); };

  fields.Put(TcfEuV2Field::PublisherPurposesSegmentType, std::make_unique<EncodableFixedInteger>(3, 3));
  fields.Put(TcfEuV2Field::PublisherConsents, std::make_unique<EncodableFixedBitfield>(std::vector<bool>(24, false)));
  fields.Put(TcfEuV2Field::PublisherLegitimateInterests,
             std::make_unique<EncodableFixedBitfield>(std::vector<bool>(24, false)));
  // Moving the unique_ptr leaves the object at its address, so the pointer held by getLength still
  // points to it.
  fields.Put(TcfEuV2Field::NumCustomPurposes, std::move(numCustomPurposes));
  fields.Put(TcfEuV2Field::PublisherCustomConsents,
             std::make_unique<EncodableFlexibleBitfield>(getLength, std::vector<bool>{}));
  fields.Put(TcfEuV2Field::PublisherCustomLegitimateInterests,
             std::make_unique<EncodableFlexibleBitfield>(getLength, std::vector<bool>{}));
  return fields;
}

void TcfEuV2PublisherPurposesSegment::DecodeSegment(const std::string& text, EncodableBitStringFields& fields) {
  try {
    const std::string bits = TraditionalBase64UrlEncoder::GetInstance().Decode(text);
    // The names put the count before the custom bitfields, so it is already decoded when their
    // length is needed; 2 means two bits for each.
    BitStringEncoder::GetInstance().Decode(bits, GetFieldNames(), fields);
  } catch (const std::exception&) {
    // The cause is captured here, inside the handler, where the original exception is still
    // current.
    throw DecodingException("Unable to decode TcfEuV2PublisherPurposesSegment '" + Excerpt(text) + "'",
                            std::current_exception());
  }
}

}  // namespace brisvane::gpp_reference
