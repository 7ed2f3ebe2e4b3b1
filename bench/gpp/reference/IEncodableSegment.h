#pragma once
#include <string>
#include <string_view>

#include "bench/gpp/reference/FieldValue.h"

namespace brisvane::gpp_reference {

// One segment of a section: its fields, decoded from its text on the first read.
class IEncodableSegment {
 public:
  virtual ~IEncodableSegment() = default;
  // Whether the segment has the key; never decodes.
  virtual bool HasField(std::string_view fieldName) const = 0;
  // Decodes if needed, then the field's value (valid while the segment lives and is not re-decoded).
  virtual const FieldValue& GetFieldValue(std::string_view fieldName) = 0;
  // Keeps the text; the next field read decodes it.
  virtual void Decode(std::string encodedString) = 0;
};

}  // namespace brisvane::gpp_reference
