/*
 * Expands a range section into a flat list of ids in two passes. The first reads the entries as
 * start and end pairs, checking bounds and adding up how many ids they name; the second writes the
 * ids out. Nothing is expanded until the total has passed its limit, so a short text cannot demand
 * a huge list.
 */
#include "bench/gpp/reference/FixedIntegerRangeEncoder.h"

#include <string>

#include "bench/gpp/reference/BitString.h"
#include "bench/gpp/reference/DecodingException.h"
#include "bench/gpp/reference/ExceptionCause.h"
#include "bench/gpp/reference/FixedIntegerEncoder.h"

namespace brisvane::gpp_reference {
namespace {

struct IdSpan {
  std::int32_t start;
  std::int32_t end;
};

}  // namespace

std::vector<std::int32_t> FixedIntegerRangeEncoder::Decode(std::string_view bitString) {
  const auto undecodable = [&] { return DecodingException("Undecodable FixedIntegerRange '" + Excerpt(bitString) + "'"); };
  if (!IsBitString(bitString) || bitString.size() < 12) throw undecodable();

  // Twelve bits hold at most 4095, which also bounds the reserve below.
  const int count = FixedIntegerEncoder::Decode(bitString.substr(0, 12));
  std::vector<IdSpan> spans;
  spans.reserve(std::size_t(count));
  std::size_t index = 12;
  std::int64_t total = 0;
  for (int i = 0; i < count; ++i) {
    if (index + 17 > bitString.size()) throw undecodable();
    const bool isRange = bitString[index] == '1';
    const std::int32_t start = FixedIntegerEncoder::Decode(bitString.substr(index + 1, 16));
    std::int32_t end = start;
    index += 17;
    if (isRange) {
      if (index + 16 > bitString.size()) throw undecodable();
      end = FixedIntegerEncoder::Decode(bitString.substr(index, 16));
      // The end id is consumed before the skip below, so that the next entry is still read from
      // the right place.
      index += 16;
      // A range that ends below its start lists no id.
      if (end < start) continue;
    }
    // Ids start at 1: a 0 is no vendor.
    if (start < 1) throw DecodingException("Invalid FixedIntegerRange: id 0, ids start at 1");
    // Both ends count, so 3 to 5 adds 3. Overlapping entries are counted each time they occur.
    total += std::int64_t(end) - start + 1;
    if (total > std::int64_t(MaxId)) {
      throw DecodingException("Invalid FixedIntegerRange: more than " + std::to_string(MaxId) + " ids");
    }
    spans.push_back({start, end});
  }

  std::vector<std::int32_t> ids;
  ids.reserve(std::size_t(total));
  for (const IdSpan& span : spans) {
    // Ids keep the order of the entries, and an id named twice appears twice; no sorting is done
    // here.
    for (std::int32_t id = span.start; id <= span.end; ++id) ids.push_back(id);
  }
  return ids;
}

}  // namespace brisvane::gpp_reference
