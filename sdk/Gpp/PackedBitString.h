#pragma once
// A bit string packed 64 bits to a word, most significant bit first: the decoder's fast road.
// Fields read their bits in place; nothing is stored one character per bit. Small strings (every
// consent string in practice) live in the object itself, larger ones on the heap.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace brisvane::gpp {

class PackedBitString {
 public:
  PackedBitString() = default;
  PackedBitString(const PackedBitString&) = delete;
  PackedBitString& operator=(const PackedBitString&) = delete;

  std::size_t size() const { return size_; }

  // Bit `index` (< size()).
  bool Bit(std::size_t index) const { return (words_[index >> 6] >> (63 - (index & 63))) & 1u; }
  // `width` bits (0 to 57) from `fromIndex` as an unsigned number; the bits must be there.
  std::uint64_t Int(std::size_t fromIndex, int width) const {
    if (width == 0) return 0;
    const std::size_t word = fromIndex >> 6;
    const unsigned offset = fromIndex & 63;
    std::uint64_t bits = words_[word] << offset;
    if (offset != 0) bits |= words_[word + 1] >> (64 - offset);
    return bits >> (64 - width);
  }
  // The 64 bits from `fromIndex` (bits past the end read as 0, up to one word beyond it).
  std::uint64_t Word(std::size_t fromIndex) const {
    const std::size_t word = fromIndex >> 6;
    const unsigned offset = fromIndex & 63;
    // Two shifts, so that an offset of 0 takes nothing from the next word without a branch.
    return (words_[word] << offset) | ((words_[word + 1] >> 1) >> (63 - offset));
  }
  const std::uint64_t* Words() const { return words_; }

  // SubstringException "Need <length> bits at <fromIndex> of a bit string of <size>" unless
  // `length` bits start at `fromIndex`: the failure of the text form, word for word.
  void Require(std::size_t fromIndex, std::size_t length) const {
    if (fromIndex > size_ || length > size_ - fromIndex) ThrowMissing(fromIndex, length);
  }
  // The bits from `fromIndex` as "0"/"1" text, for messages and for the rare field that reads text.
  std::string Text(std::size_t fromIndex, std::size_t length) const;

  // Empties the string and makes room for `bits` zero bits, with a zero word beyond the end so
  // that reads never pass the storage.
  std::uint64_t* Reset(std::size_t bits);

 private:
  [[noreturn]] void ThrowMissing(std::size_t fromIndex, std::size_t length) const;

  // 1024 base64url characters.
  static constexpr std::size_t kInlineWords = 97;
  std::array<std::uint64_t, kInlineWords> inline_;
  std::vector<std::uint64_t> heap_;
  std::uint64_t* words_ = inline_.data();
  std::size_t size_ = 0;
};

}  // namespace brisvane::gpp
