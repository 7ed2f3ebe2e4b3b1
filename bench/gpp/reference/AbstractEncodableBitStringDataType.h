#pragma once
#include <cstddef>
#include <string_view>

#include "bench/gpp/reference/FieldValue.h"
#include "bench/gpp/reference/IDataType.h"

namespace brisvane::gpp_reference {

// One typed field of a bit string: knows how many bits it takes and how to read them.
class AbstractEncodableBitStringDataType : public IDataType {
 public:
  const FieldValue& GetValue() const override { return ObjectValue; }
  // Encoding side: stores a value of the field's type (std::bad_variant_access for another type).
  virtual void SetValue(const FieldValue& value) = 0;
  // Sets the value from exactly the bits `Substring` took; DecodingException on bad bits.
  virtual void Decode(std::string_view bitString) = 0;
  // This field's bits starting at `fromIndex` (a view into `bitString`); SubstringException when
  // they run out.
  virtual std::string_view Substring(std::string_view bitString, std::size_t fromIndex) const = 0;

  // Whether bits running out is an error (true) or quietly ends the decoding (false).
  bool GetHardFailIfMissing() const { return HardFailIfMissing; }
  // Whether a field whose bits ran out had begun at `fromIndex`: such a field is cut, an error even
  // when it may be missing. By default one that runs out counts as missing.
  virtual bool StartsAt(std::string_view, std::size_t) const { return false; }

 protected:
  explicit AbstractEncodableBitStringDataType(bool hardFailIfMissing = true)
      : HardFailIfMissing(hardFailIfMissing) {}

  bool HardFailIfMissing;
  FieldValue ObjectValue;
};

}  // namespace brisvane::gpp_reference
