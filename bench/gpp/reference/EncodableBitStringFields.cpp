/*
 * Keeps field objects in a map that owns them and is ordered by key. Callers receive borrowed
 * pointers or references and must not delete them. The transparent comparator lets find take a
 * string_view without building a string.
 */
#include "bench/gpp/reference/EncodableBitStringFields.h"

#include <stdexcept>

namespace brisvane::gpp_reference {

std::map<std::string, AbstractEncodableBitStringDataType*, std::less<>> EncodableBitStringFields::GetAll() const {
  std::map<std::string, AbstractEncodableBitStringDataType*, std::less<>> all;
  for (const auto& [key, dataType] : fields_) all.emplace(key, dataType.get());
  return all;
}

bool EncodableBitStringFields::ContainsKey(std::string_view key) const { return fields_.find(key) != fields_.end(); }

void EncodableBitStringFields::Put(std::string_view key, std::unique_ptr<AbstractEncodableBitStringDataType> dataType) {
  auto found = fields_.find(key);
  if (found != fields_.end()) {
    // Assigning destroys the previous object, so pointers and references obtained for this key
    // earlier must no longer be used.
    found->second = std::move(dataType);
  } else {
    fields_.emplace(std::string(key), std::move(dataType));
  }
}

AbstractEncodableBitStringDataType& EncodableBitStringFields::Get(std::string_view key) {
  auto found = fields_.find(key);
  if (found == fields_.end()) throw std::out_of_range("No field '" + std::string(key) + "'");
  return *found->second;
}

const AbstractEncodableBitStringDataType& EncodableBitStringFields::Get(std::string_view key) const {
  // The non-const Get just looks up, so nothing is modified through the cast, and the absent-key
  // error stays in one place.
  return const_cast<EncodableBitStringFields*>(this)->Get(key);
}

}  // namespace brisvane::gpp_reference
