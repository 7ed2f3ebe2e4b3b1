/*
 * Prepares the zeroed word storage of a packed bit string and writes stretches of it back as text,
 * stopping at the end.
 */
#include "sdk/Gpp/PackedBitString.h"

#include <algorithm>
#include <stdexcept>

#include "sdk/Gpp/SubstringException.h"

namespace brisvane::gpp {

std::string PackedBitString::Text(std::size_t fromIndex, std::size_t length) const {
  std::string text;
  text.reserve(length);
  for (std::size_t i = fromIndex; i < fromIndex + length && i < size_; ++i) text.push_back(Bit(i) ? '1' : '0');
  return text;
}

std::uint64_t* PackedBitString::Reset(std::size_t bits) {
  // This leaves a spare word after the one with the last bit: 63 bits take 2 words and 64 take 3.
  const std::size_t words = bits / 64 + 2;
  if (words <= kInlineWords) {
    words_ = inline_.data();
  } else {
    heap_.resize(words);
    words_ = heap_.data();
  }
  // Inline words start uninitialised and either storage may hold earlier bits, so all are cleared.
  std::fill(words_, words_ + words, std::uint64_t{0});
  size_ = bits;
  return words_;
}

void PackedBitString::ThrowMissing(std::size_t fromIndex, std::size_t length) const {
  throw SubstringException(std::make_exception_ptr(std::out_of_range(
      "Need " + std::to_string(length) + " bits at " + std::to_string(fromIndex) + " of a bit string of " +
      std::to_string(size_))));
}

}  // namespace brisvane::gpp
