#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "bench/gpp/reference/AbstractEncodableBitStringDataType.h"
#include "bench/gpp/reference/IFields.h"

namespace brisvane::gpp_reference {

// The fields of one segment by key. Owns its data-type objects; they are decoded in place and stay
// at the same address for the container's lifetime (a flexible bitfield may point at a sibling).
class EncodableBitStringFields : public IFieldsOf<AbstractEncodableBitStringDataType> {
 public:
  std::map<std::string, AbstractEncodableBitStringDataType*, std::less<>> GetAll() const override;
  bool ContainsKey(std::string_view key) const override;
  // Adds, or replaces the object under an existing key.
  void Put(std::string_view key, std::unique_ptr<AbstractEncodableBitStringDataType> dataType);
  // std::out_of_range for an absent key.
  AbstractEncodableBitStringDataType& Get(std::string_view key) override;
  const AbstractEncodableBitStringDataType& Get(std::string_view key) const;

 private:
  std::map<std::string, std::unique_ptr<AbstractEncodableBitStringDataType>, std::less<>> fields_;
};

}  // namespace brisvane::gpp_reference
