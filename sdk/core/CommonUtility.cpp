#include "sdk/core/CommonUtility.h"

#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>

namespace brisvane {
namespace {

// Half to even at the value's own precision: the product with the power of ten is taken in that
// precision (so the float 12.345 scales to 1234.5 and rounds to 1234), then rounded to the nearest
// integer with ties to even (the default rounding mode).
template <class F>
F RoundHalfEven(F value, int decimals) {
  if (!std::isfinite(value)) return value;
  if (decimals < 0) decimals = 0;
  if (decimals > 15) return value;
  const F scale = static_cast<F>(std::pow(10.0, decimals));
  const F scaled = value * scale;
  if (!std::isfinite(scaled)) return value;
  return std::nearbyint(scaled) / scale;
}

std::string Format(double value, int decimals) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << std::fixed << std::setprecision(decimals > 0 ? decimals : 0) << value;
  std::string text = out.str();
  // No "-0" or "-0.00" for a value that rounds to zero.
  if (!text.empty() && text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

}  // namespace

double CommonUtility::RoundToDecimal(double value, int decimals) { return RoundHalfEven(value, decimals); }

float CommonUtility::RoundToDecimal(float value, int decimals) { return RoundHalfEven(value, decimals); }

std::string CommonUtility::ToStringInvariant(double value, int decimals, bool round) {
  return Format(round ? RoundHalfEven(value, decimals) : value, decimals);
}

std::string CommonUtility::ToStringInvariant(float value, int decimals, bool round) {
  return Format(static_cast<double>(round ? RoundHalfEven(value, decimals) : value), decimals);
}

void CommonUtility::Add(VariantMap& destination, const VariantMap& addition, bool overwrite) {
  for (const auto& [key, value] : addition) {
    if (overwrite) destination.Set(key, value);
    else destination.TryAdd(key, value);
  }
}

}  // namespace brisvane
