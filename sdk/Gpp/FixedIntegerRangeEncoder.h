#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "sdk/Gpp/PackedBitString.h"

namespace brisvane::gpp {

// The range section: a 12-bit entry count, then per entry a range flag, a 16-bit start id and, for
// a range, a 16-bit end id. Ids come out in entry order, unsorted, duplicates kept.
class FixedIntegerRangeEncoder {
 public:
  // Ids are 16 bits.
  static constexpr std::int32_t MaxId = 65535;

  // More ids than there are 16-bit ids can only come from overlapping entries: a short text that
  // would expand into millions of ids is refused rather than listed.
  static constexpr std::int64_t MaxTotal = MaxId;

  // The entries of one section checked in order, as Decode checks them; the first fault is kept
  // so that a walk can go on measuring and raise it later.
  struct EntryCheck {
    enum class Fault { None, IdZero, TooMany };
    void Entry(std::int32_t start, std::int32_t last, bool isRange) {
      if (fault != Fault::None) return;
      // A range that ends below its start lists no id.
      if (isRange && last < start) return;
      if (start < 1) {
        fault = Fault::IdZero;
      } else if ((total += std::int64_t(last) - start + 1) > MaxTotal) {
        fault = Fault::TooMany;
      } else {
        return;
      }
      first = start;
      second = last;
    }
    [[noreturn]] void Raise() const;

    std::int64_t total = 0;
    Fault fault = Fault::None;
    std::int32_t first = 0, second = 0;
  };

  // DecodingException for a section that is not bits, shorter than 12 bits or cut inside an entry;
  // for id 0 (ids start at 1); and for a section that lists more than MaxTotal ids. A range whose
  // end is below its start adds nothing, and ids past the section's declared highest id are kept.
  static std::vector<std::int32_t> Decode(std::string_view bitString);
  // The same over `length` packed bits from `fromIndex`, into `ids` (replaced; left as it was when
  // the section is refused), with the same errors.
  static void Decode(const PackedBitString& bits, std::size_t fromIndex, std::size_t length, std::vector<std::int32_t>& ids);
  // The ids of a section that Check passed (`total` is what it returned), without checking again.
  static void List(const PackedBitString& bits, std::size_t fromIndex, std::size_t total, std::vector<std::int32_t>& ids);
  // Raises what that Decode would raise and returns how many ids it would list.
  static std::size_t Check(const PackedBitString& bits, std::size_t fromIndex, std::size_t length);
};

}  // namespace brisvane::gpp
