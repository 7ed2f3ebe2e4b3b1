/*
 * Reads a vendor section by looking at its form bit and then either handing the rest to the range
 * encoder or listing the set bits of a bitfield. The 16 bits before the form bit are not read
 * here, so the caller's length decides where a bitfield ends. For packed bits, Decode does
 * everything at once, while Check followed by List allows the listing to be put off.
 */
#include "sdk/Gpp/OptimizedFixedRangeEncoder.h"

#include <algorithm>
#include <bit>
#include <string>

#include "sdk/Gpp/BitString.h"
#include "sdk/Gpp/DecodingException.h"
#include "sdk/Gpp/ExceptionCause.h"
#include "sdk/Gpp/FixedIntegerEncoder.h"
#include "sdk/Gpp/FixedIntegerRangeEncoder.h"

namespace brisvane::gpp {

std::vector<std::int32_t> OptimizedFixedRangeEncoder::Decode(std::string_view bitString) {
  // The form bit is bit 16, so anything shorter than 17 bits cannot be read.
  if (!IsBitString(bitString) || bitString.size() < 17) {
    throw DecodingException("Undecodable FixedIntegerRange '" + Excerpt(bitString) + "'");
  }
  // The highest id only sizes the bitfield form.
  if (bitString[16] == '1') return FixedIntegerRangeEncoder::Decode(bitString.substr(17));

  std::vector<std::int32_t> ids;
  const std::string_view bitfield = bitString.substr(17);
  for (std::size_t p = 0; p < bitfield.size(); ++p) {
    // Position 0 is id 1, so a bitfield of "0101" gives ids 2 and 4.
    if (bitfield[p] == '1') ids.push_back(std::int32_t(p) + 1);
  }
  return ids;
}

void OptimizedFixedRangeEncoder::Decode(const PackedBitString& bits, std::size_t fromIndex, std::size_t length,
                                        std::vector<std::int32_t>& ids) {
  if (length < 17) {
    throw DecodingException("Undecodable FixedIntegerRange '" + Excerpt(bits.Text(fromIndex, std::min(length, kExcerptLength + 1))) + "'");
  }
  if (bits.Bit(fromIndex + 16)) return FixedIntegerRangeEncoder::Decode(bits, fromIndex + 17, length - 17, ids);
  ListBitfield(bits, fromIndex, length, ids);
}

void OptimizedFixedRangeEncoder::List(const PackedBitString& bits, std::size_t fromIndex, std::size_t length,
                                      std::size_t total, std::vector<std::int32_t>& ids) {
  // Only the range form uses total; a bitfield is bounded by length instead.
  if (bits.Bit(fromIndex + 16)) return FixedIntegerRangeEncoder::List(bits, fromIndex + 17, total, ids);
  ListBitfield(bits, fromIndex, length, ids);
}

void OptimizedFixedRangeEncoder::ListBitfield(const PackedBitString& bits, std::size_t fromIndex, std::size_t length,
                                              std::vector<std::int32_t>& ids) {
  // Bitfield form: the set bits, a word at a time.
  ids.clear();
  // Callers have made sure of at least 17 bits, so end is never below first and end - 1 cannot
  // wrap. With exactly 17 bits the two are equal and the loop does not run.
  const std::size_t first = fromIndex + 17, end = fromIndex + length;
  const std::uint64_t* words = bits.Words();
  for (std::size_t word = first >> 6; word <= (end - 1) >> 6 && first < end; ++word) {
    std::uint64_t w = words[word];
    const std::size_t base = word << 6;
    // Clears the bits ahead of the bitfield in its first word; with fromIndex 0 these are the top
    // 17.
    if (base < first) w &= ~std::uint64_t{0} >> (first - base);
    // Keeps only the top end - base bits of the last word, so that bits of the next field are not
    // listed as ids.
    if (base + 64 > end) w &= ~(~std::uint64_t{0} >> (end - base));
    while (w) {
      const int lead = std::countl_zero(w);
      // With fromIndex 0, a set bit 20 has lead 20 and first 17, which gives id 20 - 17 + 1 = 4.
      ids.push_back(std::int32_t(base + std::size_t(lead) - first) + 1);
      // Dropping the bit just listed moves the search to the next one, so the loop runs once per
      // set bit and ids come out ascending.
      w &= ~(std::uint64_t{1} << (63 - lead));
    }
  }
}

std::size_t OptimizedFixedRangeEncoder::Check(const PackedBitString& bits, std::size_t fromIndex, std::size_t length) {
  if (length < 17) {
    throw DecodingException("Undecodable FixedIntegerRange '" + Excerpt(bits.Text(fromIndex, std::min(length, kExcerptLength + 1))) + "'");
  }
  // A bitfield has nothing more to check, and the 0 is not its number of ids.
  if (!bits.Bit(fromIndex + 16)) return 0;
  return FixedIntegerRangeEncoder::Check(bits, fromIndex + 17, length - 17);
}

}  // namespace brisvane::gpp
