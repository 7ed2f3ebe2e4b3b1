/*
 * Handles a 36-bit instant in two steps: Substring cuts the bits at an index, and Decode has
 * DatetimeEncoder turn them into the stored value.
 */
#include "bench/gpp/reference/EncodableDatetime.h"

#include "bench/gpp/reference/BitString.h"
#include "bench/gpp/reference/DatetimeEncoder.h"

namespace brisvane::gpp_reference {

EncodableDatetime::EncodableDatetime(DateTime value) { SetValue(value); }

void EncodableDatetime::Decode(std::string_view bitString) {
  DecodeWith([&] { return DatetimeEncoder::Decode(bitString); });
}

std::string_view EncodableDatetime::Substring(std::string_view bitString, std::size_t fromIndex) const {
  return TakeBits(bitString, fromIndex, 36);
}

}  // namespace brisvane::gpp_reference
