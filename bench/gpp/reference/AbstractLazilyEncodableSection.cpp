/*
 * Splits the stored text once, on the first read, then asks the segments in order; the first that
 * has the field answers.
 */
#include "bench/gpp/reference/AbstractLazilyEncodableSection.h"

#include "bench/gpp/reference/InvalidFieldException.h"

namespace brisvane::gpp_reference {

const FieldValue& AbstractLazilyEncodableSection::GetFieldValue(std::string_view fieldName) {
  if (!decoded) {
    segments = DecodeSection(encodedString);
    decoded = true;
  }
  for (const auto& segment : segments) {
    if (segment->HasField(fieldName)) return segment->GetFieldValue(fieldName);
  }
  throw InvalidFieldException("Invalid field: '" + std::string(fieldName) + "'");
}

void AbstractLazilyEncodableSection::Decode(std::string text) {
  encodedString = std::move(text);
  // The old segments stay in place until the next read replaces them.
  decoded = false;
}

}  // namespace brisvane::gpp_reference
