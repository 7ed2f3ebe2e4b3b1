#pragma once
#include "bench/gpp/reference/AbstractLazilyEncodableSegment.h"
#include "bench/gpp/reference/EncodableBitStringFields.h"

namespace brisvane::gpp_reference {

// The publisher purposes segment (type 3), with its custom purposes.
class TcfEuV2PublisherPurposesSegment final : public AbstractLazilyEncodableSegment<EncodableBitStringFields> {
 public:
  TcfEuV2PublisherPurposesSegment();

 protected:
  std::span<const std::string_view> GetFieldNames() const override;
  EncodableBitStringFields InitializeFields() override;
  // DecodingException "Unable to decode TcfEuV2PublisherPurposesSegment 'text'" around any failure.
  void DecodeSegment(const std::string& text, EncodableBitStringFields& fields) override;
};

}  // namespace brisvane::gpp_reference
