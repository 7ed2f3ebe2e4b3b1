#pragma once
#include "bench/gpp/reference/AbstractLazilyEncodableSegment.h"
#include "bench/gpp/reference/EncodableBitStringFields.h"

namespace brisvane::gpp_reference {

// The disclosed vendors segment (type 1).
class TcfEuV2VendorsDisclosedSegment final : public AbstractLazilyEncodableSegment<EncodableBitStringFields> {
 public:
  TcfEuV2VendorsDisclosedSegment();

 protected:
  std::span<const std::string_view> GetFieldNames() const override;
  EncodableBitStringFields InitializeFields() override;
  // DecodingException "Unable to decode TcfEuV2VendorsDisclosedSegment 'text'" around any failure.
  void DecodeSegment(const std::string& text, EncodableBitStringFields& fields) override;
};

}  // namespace brisvane::gpp_reference
