#pragma once
#include <array>
#include <string>
#include <string_view>

#include "sdk/Gpp/PackedBitString.h"

namespace brisvane::gpp {

// Base64url text (RFC 4648 URL-safe alphabet, no padding) to a bit string of 6 bits per character.
class AbstractBase64UrlEncoder {
 public:
  virtual ~AbstractBase64UrlEncoder() = default;

  // DecodingException "Undecodable Base64URL string" for any character outside the alphabet
  // ("=" included). The empty text gives the empty bit string.
  std::string Decode(std::string_view text) const;
  // The same bits packed into `bits` (the same error for a character outside the alphabet).
  void Decode(std::string_view text, PackedBitString& bits) const;

  // Character to value: "A"-"Z" 0-25, "a"-"z" 26-51, "0"-"9" 52-61, "-" 62, "_" 63; -1 elsewhere.
  static const std::array<int, 256>& ReverseDict();

 protected:
  AbstractBase64UrlEncoder() = default;
};

}  // namespace brisvane::gpp
