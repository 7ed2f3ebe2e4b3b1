/*
 * Reads the ad network's section from JSON over the values already present. Missing or unusable
 * scalar values keep their previous setting, whereas a module list replaces the old one
 * completely.
 */
#include "sdk/adnetwork/AppLovinSdkSettings.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/resources/JsonRead.h"

namespace brisvane {

using engine::JsonRead;

void AppLovinSdkSettings::Apply(const nlohmann::json& json) {
  _sdkKey = JsonRead::Get(json, "SdkKey", _sdkKey);
  const int position = JsonRead::Get(json, "BannerPosition", static_cast<int>(_appLovinBannerPosition));
  // The limits match BannerPosition's first and last values, so the cast cannot produce an
  // undeclared position.
  if (position >= 0 && position <= 8) _appLovinBannerPosition = static_cast<BannerPosition>(position);
  else engine::Log::Warning("AppLovinSdkSettings: BannerPosition " + std::to_string(position) + " is not a position; keeping the default");
  // Needs exactly four elements; one that is not a number keeps its previous component.
  if (auto it = json.find("BannerBackgroundColor"); it != json.end() && it->is_array() && it->size() == 4) {
    for (size_t i = 0; i < 4; ++i)
      if ((*it)[i].is_number()) _bannerBackgroundColor[i] = (*it)[i].get<float>();
  }
  if (auto it = json.find("AdModulesSettings"); it != json.end() && it->is_array()) {
    // Invalidates pointers obtained from GetAdModuleSettingsForAdType before this call. An empty
    // array leaves no modules.
    _adModulesSettings.clear();
    for (const auto& entry : *it) {
      if (!entry.is_object()) continue;
      AdModuleSettings module;
      // Keeps the low four bits: 18 becomes 2. A missing type gives 0.
      module._adType = static_cast<AdType>(JsonRead::Get(entry, "AdType", 0) & 0xF);
      module._androidModuleId = JsonRead::Get(entry, "AndroidModuleId", std::string());
      if (auto ios = entry.find("IosModuleIds"); ios != entry.end() && ios->is_array())
        for (const auto& id : *ios)
          if (id.is_string()) module._iosModuleIds.push_back(id.get<std::string>());
      _adModulesSettings.push_back(std::move(module));
    }
  }
}

}  // namespace brisvane
