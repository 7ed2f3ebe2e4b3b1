#pragma once
// The SDK's own small JSON reader and writer for its data (remote values, event properties,
// filters). Locale-independent in both directions.
#include <optional>
#include <string>
#include <string_view>

#include "sdk/core/Variant.h"

namespace brisvane {

class JsonUtility {
 public:
  // Deepest nesting of arrays and objects the reader accepts; text from outside may be hostile.
  static constexpr int MaxDepth = 64;

  // The value of the text: objects become dictionaries, arrays lists, strings are unescaped
  // (\uXXXX to UTF-8, surrogate pairs joined), true/false/null their values. A number with a
  // fraction or an exponent is a float (a double when a float cannot hold its magnitude); an
  // integer is 32-bit when it fits, else 64-bit, else a double. Nothing for a missing, blank or
  // malformed text (trailing text, bad escapes, nesting deeper than MaxDepth included).
  static std::optional<Variant> Deserialize(std::optional<std::string_view> text);

  // Dictionaries as objects, lists as arrays, strings quoted with \" \\ \b \f \n \r \t and every
  // other character outside 32..126 as \u and four lower-case hexadecimal digits (UTF-8 input is
  // decoded; beyond U+FFFF as a surrogate pair); floats and doubles in their shortest round-trip
  // text, integers in decimal, nothing as null. Non-finite numbers have no JSON form: null.
  static std::string Serialize(const Variant& value);
};

}  // namespace brisvane
