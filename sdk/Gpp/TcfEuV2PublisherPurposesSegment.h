#pragma once
#include "sdk/Gpp/AbstractLazilyEncodableSegment.h"
#include "sdk/Gpp/EncodableBitStringFields.h"

namespace brisvane::gpp {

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

}  // namespace brisvane::gpp
