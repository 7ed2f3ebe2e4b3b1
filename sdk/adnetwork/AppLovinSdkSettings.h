#pragma once
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

#include "sdk/adnetwork/BannerPosition.h"
#include "sdk/core/AdType.h"

namespace brisvane {

// The ad-network module's section: the application's key and one ad unit per type.
class AppLovinSdkSettings {
 public:
  struct AdModuleSettings {
    AdType _adType = AdType::None;
    std::string _androidModuleId;
    std::vector<std::string> _iosModuleIds;
  };
  std::string _sdkKey;
  std::vector<AdModuleSettings> _adModulesSettings;
  BannerPosition _appLovinBannerPosition = BannerPosition::BottomCenter;
  float _bannerBackgroundColor[4] = {0.f, 0.f, 0.f, 0.f};  // red, green, blue, alpha
  // The entry of that type, or null.
  const AdModuleSettings* GetAdModuleSettingsForAdType(AdType type) const {
    for (const auto& entry : _adModulesSettings)
      if (entry._adType == type) return &entry;
    return nullptr;
  }
  void Apply(const nlohmann::json& json);
};

}  // namespace brisvane
