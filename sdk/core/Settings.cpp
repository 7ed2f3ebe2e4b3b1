#include "sdk/core/Settings.h"

#include <nlohmann/json.hpp>

#include <memory>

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

void AdvertisingSettings::Apply(const nlohmann::json& json) { EnabledAdTypes = ReadAdTypes(json, EnabledAdTypes); }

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
  ApplyOptional(json, "AdvertisingSettings", advertisingSettings);
  ApplyOptional(json, "CrossPromoSettings", crossPromoSettings);
  ApplyOptional(json, "OrmAnalyticsSettings", ormAnalyticsSettings);
  ApplyOptional(json, "AppsFlyerSettings", appsFlyerSettings);
  ApplyOptional(json, "AppMetricaSettings", appMetricaSettings);
  ApplyOptional(json, "FacebookSDKSettings", facebookSettings);
  ApplyOptional(json, "FirebaseSettings", firebaseSettings);
  ApplyOptional(json, "GameAnalyticsSettings", gameAnalyticsSettings);
}

Settings& Settings::Instance() {
  auto& kept = Kept();
  if (!kept) kept = std::make_unique<Settings>(engine::Resources::LoadSettings<Settings>(AssetName));
  return *kept;
}

void Settings::Reset() { Kept().reset(); }

}  // namespace brisvane
