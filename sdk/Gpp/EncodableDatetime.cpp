/*
 * Reads a 36-bit time field, from text through DatetimeEncoder or straight from packed bits;
 * either way a count of tenths of a second is multiplied by 100 to give milliseconds.
 */
#include "sdk/Gpp/EncodableDatetime.h"

#include "sdk/Gpp/BitString.h"
#include "sdk/Gpp/DatetimeEncoder.h"

namespace brisvane::gpp {

EncodableDatetime::EncodableDatetime(DateTime value) { SetStoredValue(value); }

void EncodableDatetime::Decode(std::string_view bitString) {
  DecodeWith([&] { return DatetimeEncoder::Decode(bitString); });
}

std::string_view EncodableDatetime::Substring(std::string_view bitString, std::size_t fromIndex) const {
  return TakeBits(bitString, fromIndex, 36);
}

std::size_t EncodableDatetime::Measure(const PackedBitString& bits, std::size_t fromIndex) const {
  bits.Require(fromIndex, 36);
  return 36;
}

void EncodableDatetime::DecodeFrom(const PackedBitString& bits, std::size_t fromIndex, std::size_t length) {
  // The direct read below is for exactly 36 bits; other lengths go to the text decoder, which
  // refuses them.
  if (length != 36) return Decode(bits.Text(fromIndex, length));
  const std::int64_t deciseconds = std::int64_t(bits.Int(fromIndex, 36));
  SetStoredValue(DateTime{std::chrono::milliseconds{deciseconds * 100}});
}

}  // namespace brisvane::gpp
