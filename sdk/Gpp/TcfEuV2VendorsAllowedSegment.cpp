#include "sdk/Gpp/TcfEuV2VendorsAllowedSegment.h"

#include <exception>
#include <memory>

#include "sdk/Gpp/BitStringEncoder.h"
#include "sdk/Gpp/DecodingException.h"
#include "sdk/Gpp/ExceptionCause.h"
#include "sdk/Gpp/EncodableFixedInteger.h"
#include "sdk/Gpp/EncodableOptimizedFixedRange.h"
#include "sdk/Gpp/TcfEuV2Field.h"
#include "sdk/Gpp/TraditionalBase64UrlEncoder.h"

namespace brisvane::gpp {

TcfEuV2VendorsAllowedSegment::TcfEuV2VendorsAllowedSegment() { Fields = InitializeFields(); }

std::span<const std::string_view> TcfEuV2VendorsAllowedSegment::GetFieldNames() const {
  return TcfEuV2Field::Tcfeuv2VendorsAllowedSegmentFieldNames;
}

EncodableBitStringFields TcfEuV2VendorsAllowedSegment::InitializeFields() {
  EncodableBitStringFields fields;
  fields.Put(TcfEuV2Field::VendorsAllowedSegmentType, std::make_unique<EncodableFixedInteger>(3, 2));
  fields.Put(TcfEuV2Field::VendorsAllowed, std::make_unique<EncodableOptimizedFixedRange>(std::vector<std::int32_t>{}));
  return fields;
}

void TcfEuV2VendorsAllowedSegment::DecodeSegment(const std::string& text, EncodableBitStringFields& fields) {
  try {
    const std::string bits = TraditionalBase64UrlEncoder::GetInstance().Decode(text);
    BitStringEncoder::GetInstance().Decode(bits, GetFieldNames(), fields);
  } catch (const std::exception&) {
    throw DecodingException("Unable to decode TcfEuV2VendorsAllowedSegment '" + Excerpt(text) + "'", std::current_exception());
  }
}

}  // namespace brisvane::gpp
