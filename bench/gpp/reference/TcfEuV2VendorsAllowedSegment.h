#pragma once
#include "bench/gpp/reference/AbstractLazilyEncodableSegment.h"
#include "bench/gpp/reference/EncodableBitStringFields.h"

namespace brisvane::gpp_reference {

// The allowed vendors segment (type 2).
class TcfEuV2VendorsAllowedSegment final : public AbstractLazilyEncodableSegment<EncodableBitStringFields> {
 public:
  TcfEuV2VendorsAllowedSegment();

 protected:
  std::span<const std::string_view> GetFieldNames() const override;
  EncodableBitStringFields InitializeFields() override;
  // DecodingException "Unable to decode TcfEuV2VendorsAllowedSegment 'text'" around any failure.
  void DecodeSegment(const std::string& text, EncodableBitStringFields& fields) override;
};

}  // namespace brisvane::gpp_reference
