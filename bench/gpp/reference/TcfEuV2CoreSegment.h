#pragma once
#include "bench/gpp/reference/AbstractLazilyEncodableSegment.h"
#include "bench/gpp/reference/EncodableBitStringFields.h"

namespace brisvane::gpp_reference {

// The core string: version, dates, CMP, purposes, vendor consents and publisher restrictions.
// Only version 2 is read; any other version is an error rather than a misread.
class TcfEuV2CoreSegment final : public AbstractLazilyEncodableSegment<EncodableBitStringFields> {
 public:
  TcfEuV2CoreSegment();

 protected:
  std::span<const std::string_view> GetFieldNames() const override;
  EncodableBitStringFields InitializeFields() override;
  // DecodingException "Unable to decode TcfEuV2CoreSegment 'text'" around any failure.
  void DecodeSegment(const std::string& text, EncodableBitStringFields& fields) override;
};

}  // namespace brisvane::gpp_reference
