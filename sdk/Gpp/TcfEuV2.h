#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "sdk/Gpp/AbstractLazilyEncodableSection.h"

namespace brisvane::gpp {

// The IAB TCF EU version 2 consent string (TC string), read lazily: constructing only keeps the
// text, the first field read splits it into segments, and only the segment holding the field is
// decoded. Every failure is an exception (DecodingException, InvalidFieldException) from a field
// read, never from the constructor. Meant for one string, on one thread.
//
// Segments are joined by "." in any order, each chosen by its first letter (any core version is
// read with the version 2 layout); empty pieces are skipped, and a segment the text lacks, or an
// empty text, reads as its defaults. A piece of unknown type is an error.
class TcfEuV2 : public AbstractLazilyEncodableSection {
 public:
  static constexpr int ID = 2;
  static constexpr int Version = 2;
  static constexpr std::string_view Name = "tcfeuv2";

  explicit TcfEuV2(std::string encodedString);

  // The "PurposeConsents" field's own list: 24 entries, entry i is purpose i + 1. Decodes the core
  // segment and nothing else.
  const std::vector<bool>& GetPurposeConsents();

 protected:
  std::vector<std::unique_ptr<IEncodableSegment>> DecodeSection(const std::string& encodedString) override;
  // Core, publisher purposes, allowed vendors, disclosed vendors, each with its defaults.
  std::vector<std::unique_ptr<IEncodableSegment>> InitializeSegments() override;

 private:
  // True until the first split: the constructor's segments have not been handed any text.
  bool segmentsAreDefaults_ = true;
};

}  // namespace brisvane::gpp
