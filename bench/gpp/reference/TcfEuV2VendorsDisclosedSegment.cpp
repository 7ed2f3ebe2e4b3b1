/*
 * Sets up the disclosed vendors segment, a 3-bit type and a list of vendor ids, and fills it from
 * base64url text.
 */
#include "bench/gpp/reference/TcfEuV2VendorsDisclosedSegment.h"

#include <exception>
#include <memory>

#include "bench/gpp/reference/BitStringEncoder.h"
#include "bench/gpp/reference/DecodingException.h"
#include "bench/gpp/reference/ExceptionCause.h"
#include "bench/gpp/reference/EncodableFixedInteger.h"
#include "bench/gpp/reference/EncodableOptimizedFixedRange.h"
#include "bench/gpp/reference/TcfEuV2Field.h"
#include "bench/gpp/reference/TraditionalBase64UrlEncoder.h"

namespace brisvane::gpp_reference {

TcfEuV2VendorsDisclosedSegment::TcfEuV2VendorsDisclosedSegment() { Fields = InitializeFields(); }

std::span<const std::string_view> TcfEuV2VendorsDisclosedSegment::GetFieldNames() const {
  return TcfEuV2Field::Tcfeuv2VendorsDisclosedSegmentFieldNames;
}

EncodableBitStringFields TcfEuV2VendorsDisclosedSegment::InitializeFields() {
  EncodableBitStringFields fields;
  // Type 1 is 001 in bits, so the segment's text starts with a letter from 'I' to 'P'.
  fields.Put(TcfEuV2Field::VendorsDisclosedSegmentType, std::make_unique<EncodableFixedInteger>(3, 1));
  // Starts with no ids; the field's length comes from its own data.
  fields.Put(TcfEuV2Field::VendorsDisclosed, std::make_unique<EncodableOptimizedFixedRange>(std::vector<std::int32_t>{}));
  return fields;
}

void TcfEuV2VendorsDisclosedSegment::DecodeSegment(const std::string& text, EncodableBitStringFields& fields) {
  try {
    const std::string bits = TraditionalBase64UrlEncoder::GetInstance().Decode(text);
    // The type is read as an ordinary field, which moves the decoder on to the id list at bit 3.
    BitStringEncoder::GetInstance().Decode(bits, GetFieldNames(), fields);
  } catch (const std::exception&) {
    // Covers bad base64url and bad bits alike, and keeps the first exception as the cause.
    throw DecodingException("Unable to decode TcfEuV2VendorsDisclosedSegment '" + Excerpt(text) + "'", std::current_exception());
  }
}

}  // namespace brisvane::gpp_reference
