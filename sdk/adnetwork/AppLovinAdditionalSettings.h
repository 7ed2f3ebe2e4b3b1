#pragma once
// The settings asset "AppLovinAdditionalSettings": which full-screen types may be destroyed once
// loaded. Only RewardedVideo and Interstitial can be enabled.
#include <nlohmann/json_fwd.hpp>

#include "sdk/core/AdType.h"

namespace brisvane {

class AppLovinAdditionalSettings {
 public:
  static constexpr const char* AssetName = "AppLovinAdditionalSettings";
  static constexpr AdType AdDestroySupportedTypes = AdType::RewardedVideo | AdType::Interstitial;  // 3

  AdType _iosAdDestroyEnabledAdTypes = AdType::None;
  AdType _androidAdDestroyEnabledAdTypes = AdType::None;

  // The current platform's (Android's) set, masked with AdDestroySupportedTypes and stored back.
  AdType AndroidAdDestroyEnabledAdTypes() {
    _androidAdDestroyEnabledAdTypes = _androidAdDestroyEnabledAdTypes & AdDestroySupportedTypes;
    return _androidAdDestroyEnabledAdTypes;
  }
  bool IsAdDestroyEnabled(AdType type) { return HasAdType(AndroidAdDestroyEnabledAdTypes(), type); }
  void Apply(const nlohmann::json& json);
};

}  // namespace brisvane
