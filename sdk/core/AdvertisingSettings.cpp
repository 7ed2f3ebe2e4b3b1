/*
 * Overlays a JSON section on the current advertising settings. Each read offers the field's
 * present value as its fallback, so a partial section can be applied over the defaults. Ad type
 * sets are range-checked before they are cast to flags.
 */
#include "sdk/core/AdvertisingSettings.h"

#include <nlohmann/json.hpp>

#include <string>

#include "engine/log/Log.h"
#include "engine/resources/JsonRead.h"

namespace brisvane {

using engine::JsonRead;

namespace {
AdType ReadAdTypeField(const nlohmann::json& json, const char* key, AdType fallback) {
  const int value = JsonRead::Get(json, key, static_cast<int>(fallback));
  // The four flags add up to 1 + 2 + 4 + 8 = 15. So 5 is accepted as RewardedVideo with Banner,
  // while 16 or -1 keeps the fallback.
  if (value < 0 || value > 0xF) {
    engine::Log::Warning(std::string("AdvertisingSettings: ") + key + " " + std::to_string(value) + " is not an AdType set; keeping " +
                         std::to_string(static_cast<int>(fallback)));
    return fallback;
  }
  return static_cast<AdType>(value);
}
}  // namespace

void AdvertisingSettings::Apply(const nlohmann::json& json) {
  IsAdAutoLoadingEnabled = JsonRead::Get(json, "IsAdAutoLoadingEnabled", IsAdAutoLoadingEnabled);
  IsEditorAdsEnabled = JsonRead::Get(json, "IsEditorAdsEnabled", IsEditorAdsEnabled);
  IsAppLovinEnabled = JsonRead::Get(json, "IsAppLovinEnabled", IsAppLovinEnabled);
  IsIronSourceEnabled = JsonRead::Get(json, "IsIronSourceEnabled", IsIronSourceEnabled);
  IsCrossPromoEnabled = JsonRead::Get(json, "IsCrossPromoEnabled", IsCrossPromoEnabled);
  // "EnabledAdTypes" is the section's older name of the supported set.
  SupportedAdModules = ReadAdTypeField(json, "EnabledAdTypes", SupportedAdModules);
  // Read second, with the older key's result as its fallback, so this key wins when both are
  // present.
  SupportedAdModules = ReadAdTypeField(json, "SupportedAdModules", SupportedAdModules);
  // Written directly, so OnAdLoadingAllowanceChanged is not raised here as it is by
  // SetLoadingAdModules.
  loadingAdModules_ = ReadAdTypeField(json, "LoadingAdModules", loadingAdModules_);
  ActiveLoadingAdModules = loadingAdModules_;
  TimeBeforeLoadMediationBannerAfterCrossPromoShow =
      JsonRead::Get(json, "TimeBeforeLoadMediationBannerAfterCrossPromoShow", TimeBeforeLoadMediationBannerAfterCrossPromoShow);
  AdsManagersInitializationTimeout = JsonRead::Get(json, "AdsManagersInitializationTimeout", AdsManagersInitializationTimeout);
}

}  // namespace brisvane
