/*
 * Keeps each remote value as text and parses it anew on each typed read, so one value can be read
 * as several types. Parse failures end in zero, false or an empty list and do not reach the caller
 * as errors.
 */
#include "sdk/remoteconfig/ConfigValue.h"

#include "sdk/core/Brisvane.h"
#include "sdk/core/JsonUtility.h"
#include "sdk/remoteconfig/Base64.h"
#include "sdk/remoteconfig/InvariantNumber.h"

namespace brisvane {

ConfigValue ConfigValue::FromObject(const Variant& value) {
  ConfigValue made;
  made.value_ = value;
  // Null leaves the text empty. A bool true becomes "True", which BoolValue reads back as true but
  // IntValue reads as 0.
  switch (value.kind()) {
    case Variant::Kind::Null: break;
    case Variant::Kind::String: made.text_ = value.AsString(); break;
    case Variant::Kind::Bool: made.text_ = value.AsBool() ? "True" : "False"; break;
    default: made.text_ = JsonUtility::Serialize(value); break;  // numbers in invariant shortest form
  }
  return made;
}

bool ConfigValue::BoolValue() const { return InvariantNumber::ParseBool(text_).value_or(false); }
// The range depends on the type asked for: "3000000000" overflows here and gives 0, while
// LongValue returns it in full.
int32_t ConfigValue::IntValue() const { return InvariantNumber::ParseInt32(text_).value_or(0); }
int64_t ConfigValue::LongValue() const { return InvariantNumber::ParseInt64(text_).value_or(0); }

float ConfigValue::FloatValue() const {
  if (text_.empty()) return 0.f;
  return InvariantNumber::ParseFloat(text_).value_or(0.f);
}

double ConfigValue::DoubleValue() const {
  if (text_.empty()) return 0.0;
  return InvariantNumber::ParseDouble(text_).value_or(0.0);
}

std::vector<uint8_t> ConfigValue::BytesValue() const {
  if (text_.empty()) return {};
  // An empty decoded list is still a success; only a format error reaches the log line below.
  if (auto bytes = DecodeBase64(text_)) return std::move(*bytes);
  Brisvane::Logger().LogError("\"" + text_ + "\" cannot be parsed to BytesArray, returning empty array");
  return {};
}

}  // namespace brisvane
