#pragma once
// The OrmAnalytics client's JSON: compact text of event properties for the native plugin, and a
// reader for JSON text. Locale-independent in both directions.
#include <optional>
#include <string>
#include <string_view>

#include "sdk/core/Variant.h"

namespace brisvane::ormanalytics {

class Json {
 public:
  // Deepest nesting the reader accepts; deeper text reads as nothing.
  static constexpr int MaxDepth = 64;

  // No white space. Nothing → null; a text quoted (\" \\ \b \t \n \f \r, 32..126 as they are,
  // every other UTF-16 unit as \u and four lower-case hexadecimal digits, a character beyond the
  // basic plane as its two surrogate escapes); booleans true/false; lists and dictionaries (in
  // their order) recursively; integers in decimal; floats and doubles in their shortest
  // round-trip text ("1.5"). Numbers without a JSON form (NaN, infinities) are written as null.
  // Enumerations are passed as their names (text).
  static std::string Serialize(const Variant& value);
  static std::string Serialize(const VariantMap& value) { return Serialize(Variant(value)); }

  // Objects as dictionaries (a repeated key keeps the last value), arrays as lists, a number
  // without '.' as a 32-bit integer (64-bit when larger, a double beyond that), with '.' or an
  // exponent as a float (a double when a float cannot hold it), strings with \" \\ \/ \b \f \n \r
  // \t \uXXXX. Malformed or over-deep text, or text with anything after the value: nothing.
  static std::optional<Variant> Deserialize(std::string_view text);
};

}  // namespace brisvane::ormanalytics
