/*
 * Handles a one-bit field in two steps: Substring cuts the bit at an index, and Decode turns that
 * one-character text into the stored bool.
 */
#include "bench/gpp/reference/EncodableBoolean.h"

#include "bench/gpp/reference/BitString.h"
#include "bench/gpp/reference/BooleanEncoder.h"

namespace brisvane::gpp_reference {

EncodableBoolean::EncodableBoolean(bool value) { SetValue(value); }

void EncodableBoolean::Decode(std::string_view bitString) {
  DecodeWith([&] { return BooleanEncoder::Decode(bitString); });
}

std::string_view EncodableBoolean::Substring(std::string_view bitString, std::size_t fromIndex) const {
  return TakeBits(bitString, fromIndex, 1);
}

}  // namespace brisvane::gpp_reference
