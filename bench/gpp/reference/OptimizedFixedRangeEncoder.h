#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace brisvane::gpp_reference {

// The vendor section: 16 bits of highest id, a form bit, then either a bitfield of that many ids
// (form "0", position p is id p + 1) or a range section bounded by the highest id (form "1").
class OptimizedFixedRangeEncoder {
 public:
  // Ids ascending for the bitfield form, in entry order for the range form. DecodingException for
  // fewer than 17 bits and for every range-section failure.
  static std::vector<std::int32_t> Decode(std::string_view bitString);
};

}  // namespace brisvane::gpp_reference
