/*
 * Decodes the publisher purposes segment in two steps: its text is unpacked into bits_, then the
 * fields in ordered_ are filled from those bits. Names and fields are handed over as parallel
 * lists, so their order must match.
 */
#include "sdk/Gpp/TcfEuV2PublisherPurposesSegment.h"

#include <exception>
#include <utility>

#include "sdk/Gpp/BitStringEncoder.h"
#include "sdk/Gpp/DecodingException.h"
#include "sdk/Gpp/ExceptionCause.h"
#include "sdk/Gpp/PackedBitString.h"
#include "sdk/Gpp/TcfEuV2Field.h"
#include "sdk/Gpp/TraditionalBase64UrlEncoder.h"

namespace brisvane::gpp {

TcfEuV2PublisherPurposesSegment::TcfEuV2PublisherPurposesSegment() { Fields = InitializeFields(); }

std::span<const std::string_view> TcfEuV2PublisherPurposesSegment::GetFieldNames() const {
  return TcfEuV2Field::Tcfeuv2PublisherPurposesSegmentFieldNames;
}

EncodableBitStringFields TcfEuV2PublisherPurposesSegment::InitializeFields() { return EncodableBitStringFields(GetFieldNames(), ordered_); }

void TcfEuV2PublisherPurposesSegment::DecodeSegment(const std::string& text, EncodableBitStringFields&) {
  try {
    // A field still listing from the previous bits does so before they are replaced.
    if (std::exchange(bitsInUse_, true)) {
      // Skipped on the first decode, when no field can depend on earlier bits. Later, unpacking
      // without this loop would let a pending field list its ids from the new text.
      for (AbstractEncodableBitStringDataType* field : ordered_) field->GetValue();
    }
    PackedBitString& bits = bits_;
    TraditionalBase64UrlEncoder::GetInstance().Decode(text, bits);
    BitStringEncoder::GetInstance().Decode(bits, GetFieldNames(), ordered_);
  } catch (const std::exception&) {
    // The message quotes the segment's text, and the caught exception travels along as the cause.
    throw DecodingException("Unable to decode TcfEuV2PublisherPurposesSegment '" + Excerpt(text) + "'",
                            std::current_exception());
  }
}

}  // namespace brisvane::gpp
