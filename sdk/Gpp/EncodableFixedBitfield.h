#pragma once
#include <vector>

#include "sdk/Gpp/AbstractEncodableBitStringDataTypeOf.h"

namespace brisvane::gpp {

// A bitfield whose element count is the length of the list it was built with.
class EncodableFixedBitfield final : public AbstractEncodableBitStringDataTypeOf<std::vector<bool>> {
 public:
  explicit EncodableFixedBitfield(std::vector<bool> value);
  // `numElements` falses, built when first read.
  explicit EncodableFixedBitfield(std::size_t numElements);
  // Stores a copy padded with false, or cut, to the element count.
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
  std::size_t numElements_;
};

}  // namespace brisvane::gpp
