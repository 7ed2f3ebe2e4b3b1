/*
 * Reads a string field of 6-bit letters, from text through FixedStringEncoder or straight from
 * packed bits. The packed road builds the letters in the stored string and trims them there.
 */
#include "sdk/Gpp/EncodableFixedString.h"

#include "sdk/Gpp/BitString.h"
#include "sdk/Gpp/FixedStringEncoder.h"

namespace brisvane::gpp {

EncodableFixedString::EncodableFixedString(int stringLength, std::string value) : stringLength_(stringLength) {
  SetStoredValue(std::move(value));
}

void EncodableFixedString::Decode(std::string_view bitString) {
  DecodeWith([&] { return FixedStringEncoder::Decode(bitString); });
}

std::string_view EncodableFixedString::Substring(std::string_view bitString, std::size_t fromIndex) const {
  return TakeBits(bitString, fromIndex, 6 * std::size_t(stringLength_));
}

std::size_t EncodableFixedString::Measure(const PackedBitString& bits, std::size_t fromIndex) const {
  bits.Require(fromIndex, 6 * std::size_t(stringLength_));
  return 6 * std::size_t(stringLength_);
}

void EncodableFixedString::DecodeFrom(const PackedBitString& bits, std::size_t fromIndex, std::size_t length) {
  // A length that is not whole letters is left to the text decoder; past this point each 6-bit
  // read stays inside the field.
  if (length % 6 != 0) return Decode(bits.Text(fromIndex, length));
  std::string& text = MutableValue();
  text.clear();
  for (std::size_t i = 0; i < length; i += 6) {
    const int code = int(bits.Int(fromIndex + i, 6));
    // Code 0 is A, 25 is Z and 63 is a space: 63, 0, 1, 63 becomes AB after trimming.
    text.push_back(code == 63 ? ' ' : char(65 + code));
  }
  // Trimmed like the text road: spaces at either end go.
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) {
    text.clear();
  } else {
    text.erase(text.find_last_not_of(' ') + 1);
    text.erase(0, first);
  }
}

}  // namespace brisvane::gpp
