#include "sdk/core/Settings.h"

#include <nlohmann/json.hpp>

#include <memory>

#include "engine/log/Log.h"
#include "engine/resources/JsonRead.h"
#include "engine/resources/Resources.h"

namespace brisvane {

using engine::JsonRead;

std::string ToString(AdType type) {
  switch (type) {
    case AdType::None: return "None";
    case AdType::RewardedVideo: return "RewardedVideo";
    case AdType::Interstitial: return "Interstitial";
    case AdType::Banner: return "Banner";
    case AdType::InGameAds: return "InGameAds";
  }
  return std::to_string(static_cast<int>(type));
}

engine::Event<bool>& CoreSettings::OnDebugAvailabilityStatusChanged() {
  static engine::Event<bool> event;
  return event;
}

void CoreSettings::SetIsDebugEnabled(bool enabled) {
  if (enabled == isDebugEnabled_) return;
  isDebugEnabled_ = enabled;
  OnDebugAvailabilityStatusChanged().Invoke(enabled);
}

void CoreSettings::Apply(const nlohmann::json& json) {
  IsPrivacyPolicyEnabled = JsonRead::Get(json, "IsPrivacyPolicyEnabled", IsPrivacyPolicyEnabled);
  IsAttEnabled = JsonRead::Get(json, "IsAttEnabled", IsAttEnabled);
  IsAnalyticsEnabled = JsonRead::Get(json, "IsAnalyticsEnabled", IsAnalyticsEnabled);
  IsAdvertisingEnabled = JsonRead::Get(json, "IsAdvertisingEnabled", IsAdvertisingEnabled);
  UseInAppWebPresenter = JsonRead::Get(json, "UseInAppWebPresenter", UseInAppWebPresenter);
  ServiceInitializationTimeout = JsonRead::Get(json, "ServiceInitializationTimeout", ServiceInitializationTimeout);
  ModuleInitializationTimeout = JsonRead::Get(json, "ModuleInitializationTimeout", ModuleInitializationTimeout);
  isDebugEnabled_ = JsonRead::Get(json, "IsDebugEnabled", isDebugEnabled_);
}

void AnalyticsSettings::Apply(const nlohmann::json& json) {
  UseLegacyEventSystem = JsonRead::Get(json, "UseLegacyEventSystem", UseLegacyEventSystem);
}

namespace {
AdType ReadAdTypes(const nlohmann::json& json, AdType fallback) {
  const int value = JsonRead::Get(json, "EnabledAdTypes", static_cast<int>(fallback));
  return static_cast<AdType>(value & 0xF);
}
}  // namespace

namespace {
AdType ReadAdTypeField(const nlohmann::json& json, const char* key, AdType fallback) {
  const int value = JsonRead::Get(json, key, static_cast<int>(fallback));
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
  SupportedAdModules = ReadAdTypeField(json, "SupportedAdModules", SupportedAdModules);
  loadingAdModules_ = ReadAdTypeField(json, "LoadingAdModules", loadingAdModules_);
  ActiveLoadingAdModules = loadingAdModules_;
  TimeBeforeLoadMediationBannerAfterCrossPromoShow =
      JsonRead::Get(json, "TimeBeforeLoadMediationBannerAfterCrossPromoShow", TimeBeforeLoadMediationBannerAfterCrossPromoShow);
  AdsManagersInitializationTimeout = JsonRead::Get(json, "AdsManagersInitializationTimeout", AdsManagersInitializationTimeout);
}

void AppLovinSdkSettings::Apply(const nlohmann::json& json) {
  _sdkKey = JsonRead::Get(json, "SdkKey", _sdkKey);
  const int position = JsonRead::Get(json, "BannerPosition", static_cast<int>(_appLovinBannerPosition));
  if (position >= 0 && position <= 8) _appLovinBannerPosition = static_cast<BannerPosition>(position);
  else engine::Log::Warning("AppLovinSdkSettings: BannerPosition " + std::to_string(position) + " is not a position; keeping the default");
  if (auto it = json.find("BannerBackgroundColor"); it != json.end() && it->is_array() && it->size() == 4) {
    for (size_t i = 0; i < 4; ++i)
      if ((*it)[i].is_number()) _bannerBackgroundColor[i] = (*it)[i].get<float>();
  }
  if (auto it = json.find("AdModulesSettings"); it != json.end() && it->is_array()) {
    _adModulesSettings.clear();
    for (const auto& entry : *it) {
      if (!entry.is_object()) continue;
      AdModuleSettings module;
      module._adType = static_cast<AdType>(JsonRead::Get(entry, "AdType", 0) & 0xF);
      module._androidModuleId = JsonRead::Get(entry, "AndroidModuleId", std::string());
      if (auto ios = entry.find("IosModuleIds"); ios != entry.end() && ios->is_array())
        for (const auto& id : *ios)
          if (id.is_string()) module._iosModuleIds.push_back(id.get<std::string>());
      _adModulesSettings.push_back(std::move(module));
    }
  }
}

void AmazonSettings::Apply(const nlohmann::json& json) {
  auto read = [&](const char* key, PlatformText& text) {
    const auto& section = JsonRead::Section(json, key);
    text.android = JsonRead::Get(section, "Android", text.android);
    text.ios = JsonRead::Get(section, "Ios", text.ios);
  };
  read("AppId", _appId);
  read("BannerSlotId", _bannerSlotId);
  read("RewardSlotId", _rewardSlotId);
  read("InterVideoSlotId", _interVideoSlotId);
  read("InterStaticSlotId", _interStaticSlotId);
}

void CrossPromoSettings::Apply(const nlohmann::json& json) { EnabledAdTypes = ReadAdTypes(json, EnabledAdTypes); }

void OrmAnalyticsSettings::Apply(const nlohmann::json& json) {
  _iosApiKey = JsonRead::Get(json, "IosApiKey", _iosApiKey);
  _androidApiKey = JsonRead::Get(json, "AndroidApiKey", _androidApiKey);
  _iosServerName = JsonRead::Get(json, "IosServerName", _iosServerName);
  _adnroidServerName = JsonRead::Get(json, "AndroidServerName", _adnroidServerName);
}

void AppsFlyerSettings::Apply(const nlohmann::json& json) {
  _appsFlyerDevKey = JsonRead::Get(json, "AppsFlyerDevKey", _appsFlyerDevKey);
  _appsFlyerAndroidDevKey = JsonRead::Get(json, "AppsFlyerAndroidDevKey", _appsFlyerAndroidDevKey);
  _iosAppId = JsonRead::Get(json, "IosAppId", _iosAppId);
  _promotionLinkHost = JsonRead::Get(json, "PromotionLinkHost", _promotionLinkHost);
  _productName = JsonRead::Get(json, "ProductName", _productName);
}

void AppMetricaSettings::Apply(const nlohmann::json& json) {
  _appMetricaApiKey = JsonRead::Get(json, "AppMetricaApiKey", _appMetricaApiKey);
  _isAdRevenueSendingEnabled = JsonRead::Get(json, "IsAdRevenueSendingEnabled", _isAdRevenueSendingEnabled);
  _purchasesEventsMask = JsonRead::Get(json, "PurchasesEventsMask", _purchasesEventsMask);
}

void FacebookSDKSettings::Apply(const nlohmann::json& json) {
  _appName = JsonRead::Get(json, "AppName", _appName);
  _appId = JsonRead::Get(json, "AppId", _appId);
  _clientToken = JsonRead::Get(json, "ClientToken", _clientToken);
}

void RemoteConfigSettings::Apply(const nlohmann::json& json) {
  const int preferred = JsonRead::Get(json, "PreferredRemoteConfigService", static_cast<int>(PreferredRemoteConfigService));
  if (preferred == 0 || preferred == 1) PreferredRemoteConfigService = static_cast<RemoteConfigServiceType>(preferred);
  else engine::Log::Warning("RemoteConfigSettings: PreferredRemoteConfigService " + std::to_string(preferred) + " is not a service; keeping Firebase");
  FetchTimeoutInSeconds = JsonRead::Get(json, "FetchTimeoutInSeconds", FetchTimeoutInSeconds);
}

namespace {
template <class Section>
void ApplyOptional(const nlohmann::json& json, const char* key, std::optional<Section>& section) {
  if (!json.contains(key)) return;
  section.emplace();
  section->Apply(JsonRead::Section(json, key));
}
std::unique_ptr<Settings>& Kept() {
  static std::unique_ptr<Settings> kept;
  return kept;
}
}  // namespace

void Settings::Apply(const nlohmann::json& json) {
  coreSettings.Apply(JsonRead::Section(json, "CoreSettings"));
  loggingSettings.Apply(JsonRead::Section(json, "LoggingSettings"));
  analyticsSettings.Apply(JsonRead::Section(json, "AnalyticsSettings"));
  remoteConfigSettings.Apply(JsonRead::Section(json, "RemoteConfigSettings"));
  ApplyOptional(json, "AdvertisingSettings", advertisingSettings);
  ApplyOptional(json, "AppLovinSdkSettings", appLovinSdkSettings);
  ApplyOptional(json, "AmazonSettings", amazonSettings);
  ApplyOptional(json, "CrossPromoSettings", crossPromoSettings);
  ApplyOptional(json, "OrmAnalyticsSettings", ormAnalyticsSettings);
  ApplyOptional(json, "AppsFlyerSettings", appsFlyerSettings);
  ApplyOptional(json, "AppMetricaSettings", appMetricaSettings);
  ApplyOptional(json, "FacebookSDKSettings", facebookSettings);
  ApplyOptional(json, "FirebaseSettings", firebaseSettings);
  ApplyOptional(json, "GameAnalyticsSettings", gameAnalyticsSettings);
  privacyPolicySettings.Apply(JsonRead::Section(json, "PrivacyPolicySettings"));
}

void PrivacyPolicySettings::SetPrivacyPolicyTexts(const PrivacyPolicyTexts* texts) {
  if (!texts) {
    engine::Log::Error("Texts overrides object is null!");
    return;
  }
  textsOverride_ = *texts;
  pendingTexts_.reset();
}

void PrivacyPolicySettings::Apply(const nlohmann::json& json) {
  PrivacyPolicyWindowTemplate = JsonRead::Get(json, "PrivacyPolicyWindowTemplate", PrivacyPolicyWindowTemplate);
  IosPrivacyPolicyLink = JsonRead::Get(json, "IosPrivacyPolicyLink", IosPrivacyPolicyLink);
  IosTermsOfUseLink = JsonRead::Get(json, "IosTermsOfUseLink", IosTermsOfUseLink);
  AndroidPrivacyPolicyLink = JsonRead::Get(json, "AndroidPrivacyPolicyLink", AndroidPrivacyPolicyLink);
  AndroidTermsOfUseLink = JsonRead::Get(json, "AndroidTermsOfUseLink", AndroidTermsOfUseLink);
  UseCmpForm = JsonRead::Get(json, "UseCmpForm", UseCmpForm);
  ApplicationIcon = JsonRead::Get(json, "ApplicationIcon", ApplicationIcon);
  ConsentRequestTimeout = JsonRead::Get(json, "ConsentRequestTimeout", ConsentRequestTimeout);
  if (auto it = json.find("PrivacyPolicyTexts"); it != json.end()) {
    if (!it->is_object()) {
      engine::Log::Warning("PrivacyPolicySettings: PrivacyPolicyTexts is not an object; no texts override");
      return;
    }
    const auto text = [&](const char* key) { return JsonRead::Get(*it, key, std::string()); };
    // Checked (and blank ones reported) on first read: the SDK logger is not up while the asset loads.
    pendingTexts_ = {text("Header"), text("DefaultDescription"), text("TcfDescription"), text("PrivacyPolicyLinkText"),
                     text("TermsOfUseLinkText"), text("AcceptButton"), text("DefaultToTcfDescription")};
    textsOverride_.reset();
  }
}

const std::optional<PrivacyPolicyTexts>& PrivacyPolicySettings::PrivacyPolicyTextsOverride() const {
  if (pendingTexts_) {
    const auto& t = *pendingTexts_;
    textsOverride_.emplace(t[0], t[1], t[2], t[3], t[4], t[5], t[6]);
    pendingTexts_.reset();
  }
  return textsOverride_;
}

Settings& Settings::Instance() {
  auto& kept = Kept();
  if (!kept) kept = std::make_unique<Settings>(engine::Resources::LoadSettings<Settings>(AssetName));
  return *kept;
}

void Settings::Reset() { Kept().reset(); }

}  // namespace brisvane
