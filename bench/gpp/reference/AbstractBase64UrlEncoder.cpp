/*
 * Expands Base64URL text into bit text, six characters of "0" and "1" per input character, through
 * a lookup table built on first use and shared by all instances.
 */
#include "bench/gpp/reference/AbstractBase64UrlEncoder.h"

#include "bench/gpp/reference/DecodingException.h"

namespace brisvane::gpp_reference {

const std::array<int, 256>& AbstractBase64UrlEncoder::ReverseDict() {
  static const std::array<int, 256> dict = [] {
    std::array<int, 256> values{};
    // Marks characters outside the alphabet; 0 would not do, as it is the value of A.
    values.fill(-1);
    const std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    for (std::size_t i = 0; i < alphabet.size(); ++i) values[static_cast<unsigned char>(alphabet[i])] = int(i);
    return values;
  }();
  return dict;
}

std::string AbstractBase64UrlEncoder::Decode(std::string_view text) const {
  const auto& dict = ReverseDict();
  // The whole text is checked before any output is built. Padding "=" and the segment separator
  // "." are rejected too, while empty text gives empty bits.
  for (char c : text) {
    if (dict[static_cast<unsigned char>(c)] < 0) throw DecodingException("Undecodable Base64URL string");
  }
  std::string bits;
  bits.reserve(text.size() * 6);
  // The same bits as FixedIntegerEncoder::Encode(value, 6), without a temporary text per character.
  for (char c : text) {
    const int value = dict[static_cast<unsigned char>(c)];
    for (int bit = 5; bit >= 0; --bit) bits.push_back(((value >> bit) & 1) ? '1' : '0');
  }
  return bits;
}

}  // namespace brisvane::gpp_reference
