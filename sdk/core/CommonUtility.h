#pragma once
// Invariant number text and dictionary helpers.
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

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

  // A new dictionary of the key-value pairs (any range of pairs); a key given twice keeps its
  // first value.
  template <class Pairs, class K = typename Pairs::value_type::first_type, class V = typename Pairs::value_type::second_type>
  static std::unordered_map<std::remove_const_t<K>, V> ToDictionary(const Pairs& pairs) {
    std::unordered_map<std::remove_const_t<K>, V> out;
    for (const auto& [key, value] : pairs) out.try_emplace(key, value);
    return out;
  }
  // The same, ordered by `comparer`.
  template <class Pairs, class Compare = std::less<>, class K = typename Pairs::value_type::first_type,
            class V = typename Pairs::value_type::second_type>
  static std::map<std::remove_const_t<K>, V, Compare> ToSortedDictionary(const Pairs& pairs, Compare comparer = Compare()) {
    std::map<std::remove_const_t<K>, V, Compare> out(comparer);
    for (const auto& [key, value] : pairs) out.try_emplace(key, value);
    return out;
  }
};

}  // namespace brisvane
