/*
 * Decodes the allowed vendors segment into fields the object owns and reports decoding failures as
 * one DecodingException that carries the original as its cause. The base64url text is unpacked
 * into bits_, and the bit-string decoder then fills ordered_ from it. Because bits_ is reused, a
 * second decode must first let the fields finish with the old bits.
 */
#include "sdk/Gpp/TcfEuV2VendorsAllowedSegment.h"

#include <exception>
#include <utility>

#include "sdk/Gpp/BitStringEncoder.h"
#include "sdk/Gpp/DecodingException.h"
#include "sdk/Gpp/ExceptionCause.h"
#include "sdk/Gpp/PackedBitString.h"
#include "sdk/Gpp/TcfEuV2Field.h"
#include "sdk/Gpp/TraditionalBase64UrlEncoder.h"

namespace brisvane::gpp {

// ordered_ already points at constructed members when this body runs, so the field table can be
// built from it.
TcfEuV2VendorsAllowedSegment::TcfEuV2VendorsAllowedSegment() { Fields = InitializeFields(); }

std::span<const std::string_view> TcfEuV2VendorsAllowedSegment::GetFieldNames() const {
  return TcfEuV2Field::Tcfeuv2VendorsAllowedSegmentFieldNames;
}

// Names and ordered_ travel side by side here and in DecodeSegment, so a change to one list needs
// the matching change in the other.
EncodableBitStringFields TcfEuV2VendorsAllowedSegment::InitializeFields() { return EncodableBitStringFields(GetFieldNames(), ordered_); }

void TcfEuV2VendorsAllowedSegment::DecodeSegment(const std::string& text, EncodableBitStringFields&) {
  try {
    // A field still listing from the previous bits does so before they are replaced.
    if (std::exchange(bitsInUse_, true)) {
      for (AbstractEncodableBitStringDataType* field : ordered_) field->GetValue();
    }
    PackedBitString& bits = bits_;
    TraditionalBase64UrlEncoder::GetInstance().Decode(text, bits);
    BitStringEncoder::GetInstance().Decode(bits, GetFieldNames(), ordered_);
  } catch (const std::exception&) {
    throw DecodingException("Unable to decode TcfEuV2VendorsAllowedSegment '" + Excerpt(text) + "'", std::current_exception());
  }
}

}  // namespace brisvane::gpp
