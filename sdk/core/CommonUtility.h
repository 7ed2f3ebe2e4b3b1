#pragma once
// Invariant number text and dictionary helpers.
#include <string>

#include "sdk/core/Variant.h"

namespace brisvane {

class CommonUtility {
 public:
  // With `round`, the value is first rounded half to even to `decimals` places; the text has
  // exactly max(decimals, 0) digits after a '.' (none and no point for 0 or fewer), whatever the
  // device's locale. 0.5 with 1 gives "0.5"; 0.25 with 1 and rounding gives "0.2".
  static std::string ToStringInvariant(double value, int decimals, bool round = true);
  // The float form rounds at float precision.
  static std::string ToStringInvariant(float value, int decimals, bool round = true);
  static std::string ToStringInvariant(int value, int decimals, bool round = true) {
    return ToStringInvariant(static_cast<double>(value), decimals, round);
  }
  // Half to even at the value as it is held (so a float's 12.345 is 12.3449... and gives 12.34).
  static double RoundToDecimal(double value, int decimals);
  static float RoundToDecimal(float value, int decimals);
  // Copies every pair of `addition`; an existing key keeps its value unless `overwrite`.
  static void Add(VariantMap& destination, const VariantMap& addition, bool overwrite = false);
};

}  // namespace brisvane
