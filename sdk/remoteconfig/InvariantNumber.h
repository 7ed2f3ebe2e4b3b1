#pragma once
// Number texts of the remote configuration read the same on every device: '.' is the decimal
// point, ',' the thousands separator, "-" / "+" the signs and "¤" the currency symbol, whatever
// the device's locale (no C-locale call is involved). Every number style is accepted: white space
// around, a leading or trailing sign, parentheses for a negative value, thousands separators in
// the integer part, a decimal point, an exponent and a currency symbol.
#include <cstdint>
#include <optional>
#include <string_view>

namespace brisvane {

class InvariantNumber {
 public:
  // An integer value only: a fraction must be zero once the exponent is applied ("1.0", "15e-1"
  // fail, "1.50e1" is 15); nothing on overflow.
  static std::optional<int64_t> ParseInt64(std::string_view text);
  static std::optional<int32_t> ParseInt32(std::string_view text);
  // Correctly rounded at the type's precision; nothing for overflow or non-finite texts.
  static std::optional<double> ParseDouble(std::string_view text);
  static std::optional<float> ParseFloat(std::string_view text);
  // Case-insensitive "true" / "false" with white space around.
  static std::optional<bool> ParseBool(std::string_view text);
  // A plain decimal integer with an optional sign and white space around (enumeration values).
  static std::optional<int64_t> ParsePlainInteger(std::string_view text);
};

}  // namespace brisvane
