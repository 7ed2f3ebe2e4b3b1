#pragma once
#include <string_view>

#include "bench/gpp/reference/FieldValue.h"

namespace brisvane::gpp_reference {

class DatetimeEncoder {
 public:
  // Exactly 36 bits counting deciseconds since 1970-01-01 00:00:00 UTC.
  static DateTime Decode(std::string_view bitString);
};

}  // namespace brisvane::gpp_reference
