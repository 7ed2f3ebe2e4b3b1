#pragma once
#include <vector>

#include "bench/gpp/reference/AbstractEncodableBitStringDataTypeOf.h"
#include "bench/gpp/reference/RangeEntry.h"

namespace brisvane::gpp_reference {

// The publisher-restrictions form: a 12-bit entry count, then per entry a key, a type and a range
// section of ids.
class EncodableArrayOfFixedIntegerRanges final : public AbstractEncodableBitStringDataTypeOf<std::vector<RangeEntry>> {
 public:
  EncodableArrayOfFixedIntegerRanges(int keyBitStringLength, int typeBitStringLength, std::vector<RangeEntry> value,
                                     bool hardFailIfMissing);
  // DecodingException for every range-section failure, and when all entries together claim more
  // ids than every key naming every 16-bit id once (repeated entries can).
  void Decode(std::string_view bitString) override;
  std::string_view Substring(std::string_view bitString, std::size_t fromIndex) const override;
  // Present once its 12-bit count is: a count larger than the entries that follow is an error
  // even where the field may be missing, or a cut string would read as "no restrictions".
  bool StartsAt(std::string_view bitString, std::size_t fromIndex) const override;

 private:
  int keyBitStringLength_;
  int typeBitStringLength_;
};

}  // namespace brisvane::gpp_reference
