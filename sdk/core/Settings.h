#pragma once
// The SDK settings asset "BrisvaneSDKSettings": one section per module. A section given as
// optional exists only when the asset has it (an adapter without its section stays off).
// Without the asset every section has its defaults (a warning says the asset is missing).
// The kernel's own sections are held by value; a module's section is a SettingsSection, whose
// type the module's own header declares (include it to read the section).
#include <nlohmann/json_fwd.hpp>

#include <optional>

#include "sdk/core/AdvertisingSettings.h"
#include "sdk/core/CoreSettings.h"
#include "sdk/core/CrossPromoSettings.h"
#include "sdk/core/LoggingSettings.h"
#include "sdk/core/SettingsSection.h"

namespace brisvane {

class AnalyticsSettings;
class AppLovinSdkSettings;
class AmazonSettings;
class OrmAnalyticsSettings;
class AppsFlyerSettings;
class AppMetricaSettings;
class FacebookSDKSettings;
class FirebaseSettings;
class GameAnalyticsSettings;
class RemoteConfigSettings;
class PrivacyPolicySettings;

class Settings {
 public:
  static constexpr const char* AssetName = "BrisvaneSDKSettings";

  // Loaded on first use and kept; defaults when the asset is missing or malformed.
  static Settings& Instance();
  // Forgets the kept asset, so the next Instance() loads again (tests).
  static void Reset();

  CoreSettings coreSettings;
  LoggingSettings loggingSettings;
  SettingsSection<AnalyticsSettings> analyticsSettings{false};
  SettingsSection<RemoteConfigSettings> remoteConfigSettings{false};
  std::optional<AdvertisingSettings> advertisingSettings;
  SettingsSection<AppLovinSdkSettings> appLovinSdkSettings{true};
  SettingsSection<AmazonSettings> amazonSettings{true};
  std::optional<CrossPromoSettings> crossPromoSettings;
  SettingsSection<OrmAnalyticsSettings> ormAnalyticsSettings{true};
  SettingsSection<AppsFlyerSettings> appsFlyerSettings{true};
  SettingsSection<AppMetricaSettings> appMetricaSettings{true};
  SettingsSection<FacebookSDKSettings> facebookSettings{true};
  SettingsSection<FirebaseSettings> firebaseSettings{true};
  SettingsSection<GameAnalyticsSettings> gameAnalyticsSettings{true};
  SettingsSection<PrivacyPolicySettings> privacyPolicySettings{false};

  void Apply(const nlohmann::json& json);
};

}  // namespace brisvane
