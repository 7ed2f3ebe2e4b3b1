#pragma once
// A bit string is text of "0" and "1", most significant bit first. These helpers take pieces of it
// and fail with SubstringException where the bits run out (never a clamped, shorter piece).
#include <cstddef>
#include <string_view>

namespace brisvane::gpp_reference {

// Whether every character is "0" or "1" (true for the empty text).
bool IsBitString(std::string_view bits);

// Exactly `length` bits from `fromIndex`; SubstringException if fewer are left.
std::string_view TakeBits(std::string_view bitString, std::size_t fromIndex, std::size_t length);

// The one character at `index`; SubstringException past the end.
char BitAt(std::string_view bitString, std::size_t index);

}  // namespace brisvane::gpp_reference
