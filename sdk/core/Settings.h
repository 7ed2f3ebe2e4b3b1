#pragma once
// The SDK settings asset "BrisvaneSDKSettings": one section per module. A section given as
// optional exists only when the asset has it (an adapter without its section stays off).
// Without the asset every section has its defaults (a warning says the asset is missing).
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

#include "engine/scene/Event.h"
#include "sdk/core/AdType.h"
#include "sdk/core/LoggingSettings.h"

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

class AdvertisingSettings {
 public:
  AdType EnabledAdTypes = AdType::RewardedVideo | AdType::Interstitial | AdType::Banner;
  bool IsAdTypeEnabled(AdType type) const { return HasAdType(EnabledAdTypes, type); }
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
  std::optional<AdvertisingSettings> advertisingSettings;
  std::optional<CrossPromoSettings> crossPromoSettings;
  std::optional<OrmAnalyticsSettings> ormAnalyticsSettings;
  std::optional<AppsFlyerSettings> appsFlyerSettings;
  std::optional<AppMetricaSettings> appMetricaSettings;
  std::optional<FacebookSDKSettings> facebookSettings;
  std::optional<FirebaseSettings> firebaseSettings;
  std::optional<GameAnalyticsSettings> gameAnalyticsSettings;

  void Apply(const nlohmann::json& json);
};

}  // namespace brisvane
