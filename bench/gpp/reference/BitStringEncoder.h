#pragma once
#include <span>
#include <string_view>

#include "bench/gpp/reference/EncodableBitStringFields.h"

namespace brisvane::gpp_reference {

// Walks a list of fields over one bit string. Stateless; one shared instance.
class BitStringEncoder {
 public:
  static const BitStringEncoder& GetInstance();

  // Decodes the named fields in order into `fields`, each from where the previous one ended; bits
  // after the last field are ignored. DecodingException "Field not found: 'key'" for a name without
  // a field and "Unable to decode key" (the failure as its cause) for a field that fails, except
  // that a field which is not hard-fail and is missing altogether ends the decoding quietly.
  void Decode(std::string_view bitString, std::span<const std::string_view> fieldNames,
              EncodableBitStringFields& fields) const;
};

}  // namespace brisvane::gpp_reference
