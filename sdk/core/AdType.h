#pragma once
#include <string>

namespace brisvane {

// Advertisement kinds; a flag set.
enum class AdType { None = 0, RewardedVideo = 1, Interstitial = 2, Banner = 4, InGameAds = 8 };

constexpr AdType operator|(AdType a, AdType b) { return static_cast<AdType>(static_cast<int>(a) | static_cast<int>(b)); }
constexpr AdType operator&(AdType a, AdType b) { return static_cast<AdType>(static_cast<int>(a) & static_cast<int>(b)); }
// Every flag of `flag` is set in `set` (None is never "set").
constexpr bool HasAdType(AdType set, AdType flag) {
  return flag != AdType::None && (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// The flag's name; combined values read as their number.
std::string ToString(AdType type);

}  // namespace brisvane
