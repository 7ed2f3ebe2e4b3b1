#include "sdk/Gpp/AbstractBase64UrlEncoder.h"

#include <cstdint>

#include "sdk/Gpp/DecodingException.h"

namespace brisvane::gpp {

const std::array<int, 256>& AbstractBase64UrlEncoder::ReverseDict() {
  static const std::array<int, 256> dict = [] {
    std::array<int, 256> values{};
    values.fill(-1);
    const std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    for (std::size_t i = 0; i < alphabet.size(); ++i) values[static_cast<unsigned char>(alphabet[i])] = int(i);
    return values;
  }();
  return dict;
}

std::string AbstractBase64UrlEncoder::Decode(std::string_view text) const {
  const auto& dict = ReverseDict();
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

void AbstractBase64UrlEncoder::Decode(std::string_view text, PackedBitString& bits) const {
  // Byte values: 0-63, or 0x80 for a character outside the alphabet.
  static const std::array<std::uint8_t, 256> values = [] {
    std::array<std::uint8_t, 256> table{};
    const auto& dict = ReverseDict();
    for (std::size_t c = 0; c < 256; ++c) table[c] = dict[c] < 0 ? 0x80 : std::uint8_t(dict[c]);
    return table;
  }();
  std::uint64_t* words = bits.Reset(text.size() * 6);
  const auto* chars = reinterpret_cast<const unsigned char*>(text.data());
  // Eight characters make 48 bits, placed at once; a character outside the alphabet makes `bad`
  // negative, and the whole text is refused after the loop (the bits are scratch until then).
  unsigned bad = 0;
  std::size_t i = 0, position = 0;
  for (; i + 8 <= text.size(); i += 8, position += 48) {
    std::uint64_t group = 0;
    for (std::size_t k = 0; k < 8; ++k) {
      const unsigned value = values[chars[i + k]];
      bad |= value;
      group = group << 6 | std::uint64_t(value & 63);
    }
    const std::uint64_t aligned = group << 16;
    const unsigned offset = position & 63;
    words[position >> 6] |= aligned >> offset;
    if (offset > 16) words[(position >> 6) + 1] |= aligned << (64 - offset);
  }
  for (; i < text.size(); ++i, position += 6) {
    const unsigned value = values[chars[i]];
    bad |= value;
    const std::uint64_t aligned = std::uint64_t(value & 63) << 58;
    const unsigned offset = position & 63;
    words[position >> 6] |= aligned >> offset;
    if (offset > 58) words[(position >> 6) + 1] |= aligned << (64 - offset);
  }
  if (bad & 0x80) throw DecodingException("Undecodable Base64URL string");
}

}  // namespace brisvane::gpp
