/*
 * Turns the settings asset into typed sections and keeps one loaded copy for the process. Core,
 * logging, advertising and cross-promo sections are parsed at once in Apply, while the others only
 * receive their part of the json and parse it when first read.
 */
#include "sdk/core/Settings.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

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
  // A value outside the enum prints as its number.
  return std::to_string(static_cast<int>(type));
}

namespace {
template <class Section>
void ApplyOptional(const nlohmann::json& json, const char* key, std::optional<Section>& section) {
  if (!json.contains(key)) return;
  // Starts from fresh defaults, so values from an earlier Apply do not linger; without the key the
  // section is left untouched.
  section.emplace();
  section->Apply(JsonRead::Section(json, key));
}
// A module's section is applied on its first read: here it gets its part of the asset.
template <class Section>
void Keep(const nlohmann::json& json, const char* key, SettingsSection<Section>& section) {
  // The section gets its own json object, since it may be read long after the loaded document is
  // gone. Null marks a missing key.
  section.SetSource(json.contains(key) ? std::make_shared<const nlohmann::json>(JsonRead::Section(json, key)) : nullptr);
}
// A function-local static is built on first use, so it does not depend on static initialisation
// order.
std::unique_ptr<Settings>& Kept() {
  static std::unique_ptr<Settings> kept;
  return kept;
}
}  // namespace

void Settings::Apply(const nlohmann::json& json) {
  coreSettings.Apply(JsonRead::Section(json, "CoreSettings"));
  loggingSettings.Apply(JsonRead::Section(json, "LoggingSettings"));
  Keep(json, "AnalyticsSettings", analyticsSettings);
  Keep(json, "RemoteConfigSettings", remoteConfigSettings);
  ApplyOptional(json, "AdvertisingSettings", advertisingSettings);
  Keep(json, "AppLovinSdkSettings", appLovinSdkSettings);
  Keep(json, "AmazonSettings", amazonSettings);
  ApplyOptional(json, "CrossPromoSettings", crossPromoSettings);
  Keep(json, "OrmAnalyticsSettings", ormAnalyticsSettings);
  Keep(json, "AppsFlyerSettings", appsFlyerSettings);
  Keep(json, "AppMetricaSettings", appMetricaSettings);
  Keep(json, "FacebookSDKSettings", facebookSettings);
  Keep(json, "FirebaseSettings", firebaseSettings);
  Keep(json, "GameAnalyticsSettings", gameAnalyticsSettings);
  Keep(json, "PrivacyPolicySettings", privacyPolicySettings);
}

Settings& Settings::Instance() {
  auto& kept = Kept();
  if (!kept) kept = std::make_unique<Settings>(engine::Resources::LoadSettings<Settings>(AssetName));
  return *kept;
}

// References obtained from Instance() before this call dangle afterwards.
void Settings::Reset() { Kept().reset(); }

}  // namespace brisvane
