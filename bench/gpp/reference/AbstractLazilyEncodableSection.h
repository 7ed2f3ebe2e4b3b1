#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/gpp/reference/FieldValue.h"
#include "bench/gpp/reference/IEncodableSegment.h"

namespace brisvane::gpp_reference {

// A section made of segments; its text is split into segments only when a field is first read.
class AbstractLazilyEncodableSection {
 public:
  virtual ~AbstractLazilyEncodableSection() = default;

  // The value the field holds (a reference into its segment, valid while the section lives and is
  // not given a new text). Splits the text first if needed; a failed split changes nothing, so the
  // next read fails the same way. InvalidFieldException "Invalid field: 'key'" when no segment has
  // the key.
  virtual const FieldValue& GetFieldValue(std::string_view fieldName);
  // Keeps the new text; the next field read decodes it.
  virtual void Decode(std::string encodedString);

 protected:
  virtual std::vector<std::unique_ptr<IEncodableSegment>> DecodeSection(const std::string& encodedString) = 0;
  virtual std::vector<std::unique_ptr<IEncodableSegment>> InitializeSegments() = 0;

  std::vector<std::unique_ptr<IEncodableSegment>> segments;
  std::string encodedString;
  bool decoded = false;
};

}  // namespace brisvane::gpp_reference
