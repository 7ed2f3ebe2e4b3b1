/*
 * Drives the decoding of a segment: each field first cuts its own bits from the shared text, then
 * parses them, and the length of the cut moves the position on. The order of the names is
 * therefore the layout of the data.
 */
#include "bench/gpp/reference/BitStringEncoder.h"

#include <exception>
#include <string>

#include "bench/gpp/reference/DecodingException.h"
#include "bench/gpp/reference/SubstringException.h"

namespace brisvane::gpp_reference {

const BitStringEncoder& BitStringEncoder::GetInstance() {
  static const BitStringEncoder instance;
  return instance;
}

void BitStringEncoder::Decode(std::string_view bitString, std::span<const std::string_view> fieldNames,
                              EncodableBitStringFields& fields) const {
  std::size_t index = 0;
  for (std::string_view name : fieldNames) {
    if (!fields.ContainsKey(name)) throw DecodingException("Field not found: '" + std::string(name) + "'");
    AbstractEncodableBitStringDataType& field = fields.Get(name);
    std::string_view bits;
    try {
      bits = field.Substring(bitString, index);
    } catch (const SubstringException&) {
      // On a quiet end, this field and those after it keep the values they already had.
      if (!field.GetHardFailIfMissing() && !field.StartsAt(bitString, index)) return;
      throw DecodingException("Unable to decode " + std::string(name), std::current_exception());
    } catch (const std::exception&) {
      throw DecodingException("Unable to decode " + std::string(name), std::current_exception());
    }
    // Kept apart from the cut above, so bits running out inside a field's own parsing is always an
    // error, never a quiet end.
    try {
      field.Decode(bits);
    } catch (const std::exception&) {
      throw DecodingException("Unable to decode " + std::string(name), std::current_exception());
    }
    // After a 6-bit field at 0, the next one starts at 6.
    index += bits.size();
  }
}

}  // namespace brisvane::gpp_reference
