/*
 * Reads a range section, as text or as packed bits, into a list of ids. The text form collects
 * checked spans in one walk and expands them afterwards. The packed form splits the work: Check
 * walks every entry and returns the id total, then List reads the same entries again without any
 * bounds or id checks. Both walks feed EntryCheck, so the two forms apply the same id and total
 * rules. List must only run on bits that Check has passed.
 */
#include "sdk/Gpp/FixedIntegerRangeEncoder.h"

#include <algorithm>
#include <compare>
#include <iterator>
#include <string>
#include <utility>

#include "sdk/Gpp/BitString.h"
#include "sdk/Gpp/DecodingException.h"
#include "sdk/Gpp/ExceptionCause.h"
#include "sdk/Gpp/FixedIntegerEncoder.h"

namespace brisvane::gpp {

std::vector<std::int32_t> FixedIntegerRangeEncoder::Decode(std::string_view bitString) {
  const auto undecodable = [&] { return DecodingException("Undecodable FixedIntegerRange '" + Excerpt(bitString) + "'"); };
  if (!IsBitString(bitString) || bitString.size() < 12) throw undecodable();

  const int count = FixedIntegerEncoder::Decode(bitString.substr(0, 12));
  std::vector<std::pair<std::int32_t, std::int32_t>> spans;
  // The count has 12 bits, so a damaged text can reserve at most 4095 spans.
  spans.reserve(std::size_t(count));
  std::size_t index = 12;
  EntryCheck check;
  for (int i = 0; i < count; ++i) {
    // Flag and start id take 17 bits and an end id 16 more, so a section with one single id needs
    // 12 + 17 = 29 bits and one with a range needs 45.
    if (index + 17 > bitString.size()) throw undecodable();
    const bool isRange = bitString[index] == '1';
    const std::int32_t start = FixedIntegerEncoder::Decode(bitString.substr(index + 1, 16));
    std::int32_t last = start;
    index += 17;
    if (isRange) {
      if (index + 16 > bitString.size()) throw undecodable();
      last = FixedIntegerEncoder::Decode(bitString.substr(index, 16));
      index += 16;
    }
    // Checking before the span is kept bounds the later expansion: 1 to 65535 followed by a single
    // 5 would make 65536 ids and is refused here, before any id is listed.
    check.Entry(start, last, isRange);
    if (check.fault != EntryCheck::Fault::None) check.Raise();
    spans.emplace_back(start, last);
  }

  std::vector<std::int32_t> ids;
  ids.reserve(std::size_t(check.total));
  for (const auto& [start, last] : spans) {
    // A range that ends below its start passes the check and makes this loop run zero times. The
    // 32-bit counter can step past 65535 without wrapping.
    for (std::int32_t id = start; id <= last; ++id) ids.push_back(id);
  }
  return ids;
}

void FixedIntegerRangeEncoder::EntryCheck::Raise() const {
  if (fault == Fault::IdZero) throw DecodingException("Invalid FixedIntegerRange: id 0, ids start at 1");
  throw DecodingException("Invalid FixedIntegerRange: more than " + std::to_string(MaxTotal) + " ids");
}

std::size_t FixedIntegerRangeEncoder::Check(const PackedBitString& bits, std::size_t fromIndex, std::size_t length) {
  const auto undecodable = [&] {
    // Only a bounded piece of the bits becomes text for the message, however long the section is.
    return DecodingException("Undecodable FixedIntegerRange '" + Excerpt(bits.Text(fromIndex, std::min(length, kExcerptLength + 1))) + "'");
  };
  if (length < 12) throw undecodable();
  const std::size_t end = fromIndex + length;
  const int count = int(bits.Int(fromIndex, 12));
  // Every entry, in the order of the text road.
  std::size_t index = fromIndex + 12;
  // No id is stored in this walk, only the running total that List later uses to reserve its
  // space.
  EntryCheck check;
  for (int i = 0; i < count; ++i) {
    if (index + 17 > end) throw undecodable();
    const bool isRange = bits.Bit(index);
    const std::int32_t start = std::int32_t(bits.Int(index + 1, 16));
    std::int32_t last = start;
    index += 17;
    if (isRange) {
      if (index + 16 > end) throw undecodable();
      last = std::int32_t(bits.Int(index, 16));
      index += 16;
    }
    check.Entry(start, last, isRange);
    if (check.fault != EntryCheck::Fault::None) check.Raise();
  }
  return std::size_t(check.total);
}

void FixedIntegerRangeEncoder::Decode(const PackedBitString& bits, std::size_t fromIndex, std::size_t length,
                                      std::vector<std::int32_t>& ids) {
  // First every entry is checked; only then are ids written.
  List(bits, fromIndex, Check(bits, fromIndex, length), ids);
}

namespace {

// The ids of one entry as a sequence, so that they are appended without the list being zeroed first.
struct Counting {
  using iterator_category = std::random_access_iterator_tag;
  using value_type = std::int32_t;
  using difference_type = std::ptrdiff_t;
  using pointer = const std::int32_t*;
  using reference = std::int32_t;

  // The number itself is the position, so dereferencing gives a value and not a reference to
  // stored memory.
  std::int32_t value;
  std::int32_t operator*() const { return value; }
  std::int32_t operator[](difference_type n) const { return value + std::int32_t(n); }
  Counting& operator++() { return ++value, *this; }
  Counting operator++(int) { return Counting{value++}; }
  Counting& operator--() { return --value, *this; }
  Counting operator--(int) { return Counting{value--}; }
  Counting& operator+=(difference_type n) { return value += std::int32_t(n), *this; }
  Counting& operator-=(difference_type n) { return value -= std::int32_t(n), *this; }
  // The distance is the number of ids in between, which lets a vector insert size its growth
  // before copying.
  friend difference_type operator-(Counting a, Counting b) { return difference_type(a.value) - b.value; }
  friend bool operator==(Counting a, Counting b) { return a.value == b.value; }
};

}  // namespace

void FixedIntegerRangeEncoder::List(const PackedBitString& bits, std::size_t fromIndex, std::size_t total,
                                    std::vector<std::int32_t>& ids) {
  // Decode runs Check while building the arguments for this call, so a refused section throws
  // before the caller's list is cleared.
  ids.clear();
  ids.reserve(total);
  const std::size_t count = std::size_t(bits.Int(fromIndex, 12));
  std::size_t index = fromIndex + 12;
  for (std::size_t i = 0; i < count; ++i) {
    // One read holds the whole entry: the form bit, the start and, for a range, the end.
    const std::uint64_t entry = bits.Word(index);
    const bool isRange = entry >> 63;
    // From the top, the word holds the flag in bit 63, the start in bits 62 to 47 and the end in
    // bits 46 to 31. After a single id the lower bits belong to whatever follows and are ignored.
    const std::int32_t start = std::int32_t((entry >> 47) & 0xFFFF);
    const std::int32_t last = isRange ? std::int32_t((entry >> 31) & 0xFFFF) : start;
    index += isRange ? 33 : 17;
    // The end is one past the last id, so 5 to 7 becomes Counting 5 up to 8. A reversed range has
    // to be skipped, as its negative distance would not be a valid iterator range.
    if (last >= start) ids.insert(ids.end(), Counting{start}, Counting{last + 1});
  }
}

}  // namespace brisvane::gpp
