#pragma once
// The SDK settings asset "BrisvaneSDKSettings": one section per module. A section given as
// optional exists only when the asset has it (an adapter without its section stays off).
// Without the asset every section has its defaults (a warning says the asset is missing).
#include <nlohmann/json_fwd.hpp>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Event.h"
#include "sdk/core/AdType.h"
#include "sdk/core/LoggingSettings.h"
#include "sdk/core/PrivacyPolicyTexts.h"

namespace brisvane {

class CoreSettings {
 public:
  static engine::Event<bool>& OnDebugAvailabilityStatusChanged();

  bool IsPrivacyPolicyEnabled = true;
  bool IsAttEnabled = true;
  bool IsAnalyticsEnabled = true;
  bool IsAdvertisingEnabled = true;
  bool UseInAppWebPresenter = true;
  // Bounded waits on outside parties: a service that has not reported after this many real
  // seconds counts as failed; a module initialiser still running after its limit is left
  // behind. 0 or less waits for ever.
  float ServiceInitializationTimeout = 10.f;
  float ModuleInitializationTimeout = 30.f;

  bool IsDebugEnabled() const { return isDebugEnabled_; }
  // A different value raises OnDebugAvailabilityStatusChanged.
  void SetIsDebugEnabled(bool enabled);

  void Apply(const nlohmann::json& json);

 private:
  bool isDebugEnabled_ = false;
};

class AnalyticsSettings {
 public:
  bool UseLegacyEventSystem = false;
  void Apply(const nlohmann::json& json);
};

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

// Where the ad-network module puts the banner; passed to the ad-mediation SDK unchanged.
enum class BannerPosition {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  Centered = 3,
  CenterLeft = 4,
  CenterRight = 5,
  BottomLeft = 6,
  BottomCenter = 7,
  BottomRight = 8
};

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

// The header-bidding adapter's section; every identifier per platform (this build reads Android).
class AmazonSettings {
 public:
  struct PlatformText {
    std::string android;
    std::string ios;
    const std::string& Current() const { return android; }
  };
  PlatformText _appId, _bannerSlotId, _rewardSlotId, _interVideoSlotId, _interStaticSlotId;
  void Apply(const nlohmann::json& json);
};

class CrossPromoSettings {
 public:
  AdType EnabledAdTypes = AdType::None;
  bool IsAdTypeEnabled(AdType type) const { return HasAdType(EnabledAdTypes, type); }
  void Apply(const nlohmann::json& json);
};

class OrmAnalyticsSettings {
 public:
  std::string _iosApiKey;
  std::string _androidApiKey;
  std::string _iosServerName = "EU1";
  std::string _adnroidServerName = "EU1";
  // This build answers the Android pair.
  const std::string& PlatformApiKey() const { return _androidApiKey; }
  const std::string& PlatformServerName() const { return _adnroidServerName; }
  void Apply(const nlohmann::json& json);
};

class AppsFlyerSettings {
 public:
  std::string _appsFlyerDevKey;
  std::string _appsFlyerAndroidDevKey;
  std::string _iosAppId;
  // Host of the attribution provider's promotion-link endpoint (the offline cross-promotion
  // fallback opens https://<host>/<app id>?...); empty: no fallback link.
  std::string _promotionLinkHost;
  // The application's product name, sent as the cross-promotion "af_siteid".
  std::string _productName = "Quiver";
  void Apply(const nlohmann::json& json);
};

class AppMetricaSettings {
 public:
  std::string _appMetricaApiKey;
  bool _isAdRevenueSendingEnabled = false;
  int _purchasesEventsMask = 7;
  bool IsEventEnabled(int flag) const { return (_purchasesEventsMask & flag) == flag; }
  void Apply(const nlohmann::json& json);
};

class FacebookSDKSettings {
 public:
  std::string _appName;
  std::string _appId;
  std::string _clientToken;
  void Apply(const nlohmann::json& json);
};

class FirebaseSettings {
 public:
  void Apply(const nlohmann::json& json) { (void)json; }
};

class GameAnalyticsSettings {
 public:
  void Apply(const nlohmann::json& json) { (void)json; }
};

// Which remote-configuration backend the SDK installs.
enum class RemoteConfigServiceType { Firebase = 0, GameAnalytics = 1 };

class RemoteConfigSettings {
 public:
  RemoteConfigServiceType PreferredRemoteConfigService = RemoteConfigServiceType::Firebase;
  // Longest real seconds a fetch (with its activation) may take before it fails with Timeout and
  // a late answer is dropped; 0 or less waits for ever.
  float FetchTimeoutInSeconds = 30.f;
  void Apply(const nlohmann::json& json);
};

// The privacy module's section: the window's template, the privacy-policy and terms links per
// platform (this build reads the Android pair), the application icon shown in the window and an
// optional override of the window's texts.
class PrivacyPolicySettings {
 public:
  std::string PrivacyPolicyWindowTemplate = "PrivacyPolicyWindow";
  std::string IosPrivacyPolicyLink;
  std::string IosTermsOfUseLink;
  std::string AndroidPrivacyPolicyLink;
  std::string AndroidTermsOfUseLink;
  // Whether the consent-management form is used; kept for the asset, not read.
  bool UseCmpForm = true;
  // Sprite content name of the application icon; empty: the window's default icon.
  std::string ApplicationIcon;
  // Longest real seconds the consent manager waits for the consent library's answer to an
  // information update or a form load; 0 or less: no limit. Waits on the player have none.
  float ConsentRequestTimeout = 10.f;

  const std::optional<PrivacyPolicyTexts>& PrivacyPolicyTextsOverride() const;
  // Keeps a copy; null logs the error "Texts overrides object is null!" and keeps the old one.
  void SetPrivacyPolicyTexts(const PrivacyPolicyTexts* texts);
  void Apply(const nlohmann::json& json);

 private:
  mutable std::optional<PrivacyPolicyTexts> textsOverride_;
  // Texts read from the asset, checked on first read.
  mutable std::optional<std::array<std::string, 7>> pendingTexts_;
};

class Settings {
 public:
  static constexpr const char* AssetName = "BrisvaneSDKSettings";

  // Loaded on first use and kept; defaults when the asset is missing or malformed.
  static Settings& Instance();
  // Forgets the kept asset, so the next Instance() loads again (tests).
  static void Reset();

  CoreSettings coreSettings;
  LoggingSettings loggingSettings;
  AnalyticsSettings analyticsSettings;
  RemoteConfigSettings remoteConfigSettings;
  std::optional<AdvertisingSettings> advertisingSettings;
  std::optional<AppLovinSdkSettings> appLovinSdkSettings;
  std::optional<AmazonSettings> amazonSettings;
  std::optional<CrossPromoSettings> crossPromoSettings;
  std::optional<OrmAnalyticsSettings> ormAnalyticsSettings;
  std::optional<AppsFlyerSettings> appsFlyerSettings;
  std::optional<AppMetricaSettings> appMetricaSettings;
  std::optional<FacebookSDKSettings> facebookSettings;
  std::optional<FirebaseSettings> firebaseSettings;
  std::optional<GameAnalyticsSettings> gameAnalyticsSettings;
  PrivacyPolicySettings privacyPolicySettings;

  void Apply(const nlohmann::json& json);
};

}  // namespace brisvane
