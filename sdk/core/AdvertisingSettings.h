#pragma once
// The advertising section of the settings asset (read by the analytics and the advertising modules).
#include <nlohmann/json_fwd.hpp>

#include "engine/scene/Event.h"
#include "sdk/core/AdType.h"

namespace brisvane {

// The advertising section. Type sets are AdType flags; the derived checks take one type.
class AdvertisingSettings {
 public:
  // Raised when LoadingAdModules is assigned.
  engine::Event<> OnAdLoadingAllowanceChanged;
  bool IsAdAutoLoadingEnabled = true;
  bool IsEditorAdsEnabled = false;
  // One switch per supported ad network; read only by the derived flags below.
  bool IsAppLovinEnabled = false;
  bool IsIronSourceEnabled = false;
  bool IsCrossPromoEnabled = false;
  // Types the mediation installs.
  AdType SupportedAdModules = AdType::RewardedVideo | AdType::Interstitial | AdType::Banner;
  // Foreground seconds of the cross-promotion banner before the mediation banner replaces it.
  float TimeBeforeLoadMediationBannerAfterCrossPromoShow = 1.0f;
  // Types whose loading is allowed now; copied from LoadingAdModules at start-up.
  AdType ActiveLoadingAdModules = AdType::RewardedVideo | AdType::Interstitial | AdType::Banner;
  // Longest real seconds the advertising start-up waits for its ads managers to report; 0 or
  // less: no limit.
  float AdsManagersInitializationTimeout = 15.0f;

  AdType LoadingAdModules() const { return loadingAdModules_; }
  void SetLoadingAdModules(AdType types) {
    loadingAdModules_ = types;
    OnAdLoadingAllowanceChanged.Invoke();
  }
  bool IsAnyAdsEnabled() const { return IsAppLovinEnabled || IsIronSourceEnabled || IsCrossPromoEnabled || IsEditorAdsEnabled; }
  bool IsAnyMediationAdsEnabled() const { return IsAppLovinEnabled || IsIronSourceEnabled || IsEditorAdsEnabled; }
  bool IsAnyAdModuleSupported() const { return SupportedAdModules != AdType::None; }
  bool IsAdTypeEnabled(AdType type) const { return HasAdType(SupportedAdModules, type); }
  // Against LoadingAdModules, not the active set.
  bool IsAdTypeCanBeLoaded(AdType type) const { return HasAdType(loadingAdModules_, type); }
  void Apply(const nlohmann::json& json);

 private:
  AdType loadingAdModules_ = AdType::RewardedVideo | AdType::Interstitial | AdType::Banner;
};

}  // namespace brisvane
