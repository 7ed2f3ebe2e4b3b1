#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "sdk/Gpp/PackedBitString.h"

namespace brisvane::gpp {

// The vendor section: 16 bits of highest id, a form bit, then either a bitfield of that many ids
// (form "0", position p is id p + 1) or a range section bounded by the highest id (form "1").
class OptimizedFixedRangeEncoder {
 public:
  // Ids ascending for the bitfield form, in entry order for the range form. DecodingException for
  // fewer than 17 bits and for every range-section failure.
  static std::vector<std::int32_t> Decode(std::string_view bitString);
  // The same over `length` packed bits from `fromIndex`, into `ids`, with the same errors.
  static void Decode(const PackedBitString& bits, std::size_t fromIndex, std::size_t length, std::vector<std::int32_t>& ids);
  // Raises what Decode would raise, without listing any id; returns how many a range form lists.
  static std::size_t Check(const PackedBitString& bits, std::size_t fromIndex, std::size_t length);
  // The ids of a section that passed Check (`total`: what it returned), not checked again.
  static void List(const PackedBitString& bits, std::size_t fromIndex, std::size_t length, std::size_t total,
                   std::vector<std::int32_t>& ids);

 private:
  static void ListBitfield(const PackedBitString& bits, std::size_t fromIndex, std::size_t length,
                           std::vector<std::int32_t>& ids);
};

}  // namespace brisvane::gpp
