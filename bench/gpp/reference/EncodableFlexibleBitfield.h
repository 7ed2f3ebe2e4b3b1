#pragma once
#include <functional>
#include <vector>

#include "bench/gpp/reference/AbstractEncodableBitStringDataTypeOf.h"

namespace brisvane::gpp_reference {

// A bitfield whose length is asked of a supplier each time (typically a count decoded just before).
class EncodableFlexibleBitfield final : public AbstractEncodableBitStringDataTypeOf<std::vector<bool>> {
 public:
  EncodableFlexibleBitfield(std::function<int()> getLength, std::vector<bool> value);
  // Stores a copy padded with false, or cut, to the supplier's current answer.
  void SetValue(const FieldValue& value) override;
  void Decode(std::string_view bitString) override;
  std::string_view Substring(std::string_view bitString, std::size_t fromIndex) const override;

 private:
  std::size_t Length() const;

  std::function<int()> getLength_;
};

}  // namespace brisvane::gpp_reference
