#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace brisvane::gpp_reference {

// The range section: a 12-bit entry count, then per entry a range flag, a 16-bit start id and, for
// a range, a 16-bit end id. Ids come out in entry order, unsorted, duplicates kept.
class FixedIntegerRangeEncoder {
 public:
  // Ids are 16 bits.
  static constexpr std::int32_t MaxId = 65535;

  // DecodingException for a section that is not bits, shorter than 12 bits or cut inside an entry;
  // for id 0 (ids start at 1); and for a section that lists more than MaxId ids (only overlapping
  // entries can), so that a short text can never expand into millions of ids. A range whose end
  // is below its start adds nothing.
  static std::vector<std::int32_t> Decode(std::string_view bitString);
};

}  // namespace brisvane::gpp_reference
