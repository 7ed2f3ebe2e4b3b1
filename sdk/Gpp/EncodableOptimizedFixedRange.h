#pragma once
#include <cstdint>
#include <vector>

#include "sdk/Gpp/AbstractEncodableBitStringDataTypeOf.h"
#include "sdk/Gpp/FixedIntegerRangeEncoder.h"

namespace brisvane::gpp {

// A vendor section: 16-bit highest id, a form bit, then a bitfield of that many bits or a range
// section.
class EncodableOptimizedFixedRange final : public AbstractEncodableBitStringDataTypeOf<std::vector<std::int32_t>> {
 public:
  explicit EncodableOptimizedFixedRange(std::vector<std::int32_t> value);
  // Stores the distinct ids ascending.
  void SetValue(const FieldValue& value) override;
  void Decode(std::string_view bitString) override;
  std::string_view Substring(std::string_view bitString, std::size_t fromIndex) const override;
  std::size_t Measure(const PackedBitString& bits, std::size_t fromIndex) const override;
  // Checks every entry at once; the ids are listed when the value is first read.
  void DecodeFrom(const PackedBitString& bits, std::size_t fromIndex, std::size_t length) override;

 protected:
  void Materialize() const override;

 private:
  const PackedBitString* source_ = nullptr;
  std::size_t fromIndex_ = 0;
  std::size_t length_ = 0;
  std::size_t total_ = 0;  // ids of a range form, as checked
  // What the last Measure found walking a range form, so that DecodeFrom need not walk it again.
  mutable const PackedBitString* measuredBits_ = nullptr;
  mutable std::size_t measuredFrom_ = 0;
  mutable std::size_t measuredLength_ = 0;
  mutable FixedIntegerRangeEncoder::EntryCheck measured_;
};

}  // namespace brisvane::gpp
