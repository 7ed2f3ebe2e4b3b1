#pragma once
// One remote value: the object as it came (`Value`) and its text (`StringValue`), read as a typed
// value on demand. All parsing is invariant (see InvariantNumber); a text that does not parse
// reads as the type's zero.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/Variant.h"
#include "sdk/remoteconfig/EnumInfo.h"

namespace brisvane {

class ConfigValue {
 public:
  ConfigValue() = default;
  // Value and StringValue both hold the text.
  explicit ConfigValue(std::string text) : value_(text), text_(std::move(text)) {}
  explicit ConfigValue(const char* text) : ConfigValue(std::string(text ? text : "")) {}
  // StringValue is the object's text ("True"/"False", invariant numbers, JSON for lists and
  // dictionaries), or empty for nothing.
  static ConfigValue FromObject(const Variant& value);

  const Variant& Value() const { return value_; }
  const std::string& StringValue() const { return text_; }

  // Case-insensitive "true"/"false" with white space around; anything else false.
  bool BoolValue() const;
  // Integer texts in every number style; "1.5", overflow and other texts 0.
  int32_t IntValue() const;
  int64_t LongValue() const;
  // Empty text 0; every ',' is read as '.'; then every number style; else 0.
  float FloatValue() const;
  double DoubleValue() const;
  // Base64; empty text gives none; a format error logs
  // "\"<text>\" cannot be parsed to BytesArray, returning empty array" and gives none.
  std::vector<uint8_t> BytesValue() const;
  // The enumeration parse of the text (case-sensitive); nothing when it fails.
  std::optional<int64_t> GetEnum(const EnumInfo& type) const { return type.Parse(text_); }
  // The enumeration's zero value when the parse fails.
  template <class E>
  E GetEnum() const {
    return static_cast<E>(GetEnum(RemoteEnum<E>::Info()).value_or(0));
  }

  const std::string& ToString() const { return text_; }
  bool operator==(const ConfigValue& other) const { return text_ == other.text_ && value_ == other.value_; }

 private:
  Variant value_;
  std::string text_;
};

// Remote values by key.
using KeyValueMap = std::map<std::string, ConfigValue>;

}  // namespace brisvane
