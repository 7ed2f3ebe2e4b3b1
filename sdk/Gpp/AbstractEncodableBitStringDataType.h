#pragma once
#include <cstddef>
#include <string_view>

#include "sdk/Gpp/FieldValue.h"
#include "sdk/Gpp/IDataType.h"
#include "sdk/Gpp/PackedBitString.h"

namespace brisvane::gpp {

// One typed field of a bit string: knows how many bits it takes and how to read them.
class AbstractEncodableBitStringDataType : public IDataType {
 public:
  const FieldValue& GetValue() const override {
    if (pending_) Materialize();
    return ObjectValue;
  }
  // Encoding side: stores a value of the field's type (std::bad_variant_access for another type).
  virtual void SetValue(const FieldValue& value) = 0;
  // Sets the value from exactly the bits `Substring` took; DecodingException on bad bits.
  virtual void Decode(std::string_view bitString) = 0;
  // This field's bits starting at `fromIndex` (a view into `bitString`); SubstringException when
  // they run out.
  virtual std::string_view Substring(std::string_view bitString, std::size_t fromIndex) const = 0;

  // The same two steps over packed bits, read in place: Measure gives the length Substring would
  // take (or raises what it would), DecodeFrom sets the value Decode would set from those bits
  // (or raises what it would). Every error is raised by DecodeFrom, but a long list may be built
  // only when the value is first read: `bits` must stay unchanged until then, or until the field
  // is decoded again (a segment keeps the bits of its fields).
  virtual std::size_t Measure(const PackedBitString& bits, std::size_t fromIndex) const = 0;
  virtual void DecodeFrom(const PackedBitString& bits, std::size_t fromIndex, std::size_t length) = 0;
  virtual bool StartsAt(const PackedBitString&, std::size_t) const { return false; }

  // Whether bits running out is an error (true) or quietly ends the decoding (false).
  bool GetHardFailIfMissing() const { return HardFailIfMissing; }
  // Whether a field whose bits ran out had begun at `fromIndex`: such a field is cut, an error even
  // when it may be missing. By default one that runs out counts as missing.
  virtual bool StartsAt(std::string_view, std::size_t) const { return false; }

 protected:
  explicit AbstractEncodableBitStringDataType(bool hardFailIfMissing = true)
      : HardFailIfMissing(hardFailIfMissing) {}

  // Builds the value that DecodeFrom left pending (lists too long to build unless read).
  virtual void Materialize() const {}

  bool HardFailIfMissing;
  mutable FieldValue ObjectValue;
  mutable bool pending_ = false;
};

}  // namespace brisvane::gpp
