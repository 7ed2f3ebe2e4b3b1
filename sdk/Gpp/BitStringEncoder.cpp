/*
 * Reads fields one after another from a bit string, in the order of the names given. Each field
 * first reports how many bits it takes, then decodes them, and the index moves on by that length
 * to the next field. One overload works on text bits and looks fields up by name; the other works
 * on packed bits with fields matched by position.
 */
#include "sdk/Gpp/BitStringEncoder.h"

#include <exception>
#include <string>

#include "sdk/Gpp/DecodingException.h"
#include "sdk/Gpp/SubstringException.h"

namespace brisvane::gpp {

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
      // An optional field with no bits begun ends the decoding quietly: it and all later fields
      // keep the values they had. A required field, or one cut off midway, is an error.
      if (!field.GetHardFailIfMissing() && !field.StartsAt(bitString, index)) return;
      throw DecodingException("Unable to decode " + std::string(name), std::current_exception());
    } catch (const std::exception&) {
      throw DecodingException("Unable to decode " + std::string(name), std::current_exception());
    }
    try {
      field.Decode(bits);
    } catch (const std::exception&) {
      throw DecodingException("Unable to decode " + std::string(name), std::current_exception());
    }
    // Lengths of 6 and 12 put the next field at index 18.
    index += bits.size();
  }
}

void BitStringEncoder::Decode(const PackedBitString& bits, std::span<const std::string_view> fieldNames,
                              std::span<AbstractEncodableBitStringDataType* const> fields) const {
  std::size_t index = 0;
  for (std::size_t i = 0; i < fieldNames.size(); ++i) {
    // Names and fields must share one order; a null entry or a span shorter than the names counts
    // as a field not found.
    AbstractEncodableBitStringDataType* field = i < fields.size() ? fields[i] : nullptr;
    if (!field) throw DecodingException("Field not found: '" + std::string(fieldNames[i]) + "'");
    std::size_t length = 0;
    try {
      length = field->Measure(bits, index);
    } catch (const SubstringException&) {
      if (!field->GetHardFailIfMissing() && !field->StartsAt(bits, index)) return;
      throw DecodingException("Unable to decode " + std::string(fieldNames[i]), std::current_exception());
    } catch (const std::exception&) {
      throw DecodingException("Unable to decode " + std::string(fieldNames[i]), std::current_exception());
    }
    try {
      field->DecodeFrom(bits, index, length);
    } catch (const std::exception&) {
      // The original failure is kept as the cause, with the field's name added. Fields before this
      // one stay decoded.
      throw DecodingException("Unable to decode " + std::string(fieldNames[i]), std::current_exception());
    }
    index += length;
  }
}

}  // namespace brisvane::gpp
