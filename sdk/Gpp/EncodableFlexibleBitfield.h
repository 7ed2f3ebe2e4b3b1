#pragma once
#include <functional>
#include <vector>

#include "sdk/Gpp/AbstractEncodableBitStringDataTypeOf.h"

namespace brisvane::gpp {

// A bitfield whose length is asked of a supplier each time (typically a count decoded just before).
class EncodableFlexibleBitfield final : public AbstractEncodableBitStringDataTypeOf<std::vector<bool>> {
 public:
  EncodableFlexibleBitfield(std::function<int()> getLength, std::vector<bool> value);
  // As long as the supplier's answer now, all false, built when first read.
  explicit EncodableFlexibleBitfield(std::function<int()> getLength);
  // Stores a copy padded with false, or cut, to the supplier's current answer.
  void SetValue(const FieldValue& value) override;
  void Decode(std::string_view bitString) override;
  std::string_view Substring(std::string_view bitString, std::size_t fromIndex) const override;
  std::size_t Measure(const PackedBitString& bits, std::size_t fromIndex) const override;
  // The booleans are listed when the value is first read.
  void DecodeFrom(const PackedBitString& bits, std::size_t fromIndex, std::size_t length) override;

 protected:
  void Materialize() const override;

 private:
  const PackedBitString* source_ = nullptr;  // null: the default list is pending
  std::size_t fromIndex_ = 0;
  std::size_t length_ = 0;
  std::size_t Length() const;

  std::function<int()> getLength_;
  std::size_t defaultLength_ = 0;
};

}  // namespace brisvane::gpp
