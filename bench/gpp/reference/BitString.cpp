/*
 * Bounds-checked access to bit text: pieces are views into the caller's text, which must outlive
 * them.
 */
#include "bench/gpp/reference/BitString.h"

#include <stdexcept>
#include <string>

#include "bench/gpp/reference/SubstringException.h"

namespace brisvane::gpp_reference {

bool IsBitString(std::string_view bits) {
  for (char c : bits) {
    if (c != '0' && c != '1') return false;
  }
  return true;
}

std::string_view TakeBits(std::string_view bitString, std::size_t fromIndex, std::size_t length) {
  // The first test keeps the subtraction from wrapping, and subtracting instead of adding avoids
  // overflow for a huge length. Taking 0 bits exactly at the end is allowed and gives an empty
  // view.
  if (fromIndex > bitString.size() || length > bitString.size() - fromIndex) {
    throw SubstringException(std::make_exception_ptr(std::out_of_range(
        "Need " + std::to_string(length) + " bits at " + std::to_string(fromIndex) + " of a bit string of " +
        std::to_string(bitString.size()))));
  }
  return bitString.substr(fromIndex, length);
}

char BitAt(std::string_view bitString, std::size_t index) { return TakeBits(bitString, index, 1)[0]; }

}  // namespace brisvane::gpp_reference
