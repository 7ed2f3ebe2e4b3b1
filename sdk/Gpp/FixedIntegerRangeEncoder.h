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

  // The entries of one section checked in order, as Decode checks them; the first fault is kept
  // so that a walk can go on measuring and raise it later.
  struct EntryCheck {
    enum class Fault { None, EndBelowStart, IdZero, PastLargest, TooMany };
    explicit EntryCheck(std::int32_t largest) : largestId(largest) {}
    void Entry(std::int32_t start, std::int32_t last, bool isRange) {
      if (fault != Fault::None) return;
      if (isRange && last < start) {
        fault = Fault::EndBelowStart;
      } else if (start < 1) {
        fault = Fault::IdZero;
      } else if (last > largestId) {
        fault = Fault::PastLargest;
      } else if ((total += std::int64_t(last) - start + 1) > std::int64_t(largestId)) {
        fault = Fault::TooMany;
      } else {
        return;
      }
      first = start;
      second = last;
    }
    [[noreturn]] void Raise() const;

    std::int32_t largestId;
    std::int64_t total = 0;
    Fault fault = Fault::None;
    std::int32_t first = 0, second = 0;
  };

  // DecodingException for a section that is not bits, shorter than 12 bits or cut inside an entry;
  // for a range whose end is below its start; for id 0 (ids start at 1) or an id past `largestId`;
  // and for a section that claims more ids than exist from 1 to `largestId` (only overlapping
  // entries can), so that a short text can never expand into millions of ids.
  static std::vector<std::int32_t> Decode(std::string_view bitString, std::int32_t largestId = MaxId);
  // The same over `length` packed bits from `fromIndex`, into `ids` (replaced; left as it was when
  // the section is refused), with the same errors.
  static void Decode(const PackedBitString& bits, std::size_t fromIndex, std::size_t length, std::int32_t largestId,
                     std::vector<std::int32_t>& ids);
  // The ids of a section that Check passed (`total` is what it returned), without checking again.
  static void List(const PackedBitString& bits, std::size_t fromIndex, std::size_t total, std::vector<std::int32_t>& ids);
  // Raises what that Decode would raise and returns how many ids it would list.
  static std::size_t Check(const PackedBitString& bits, std::size_t fromIndex, std::size_t length, std::int32_t largestId);
};

}  // namespace brisvane::gpp
