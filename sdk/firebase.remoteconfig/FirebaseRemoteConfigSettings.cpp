/*
 * Loads the settings fields from JSON and answers static queries from the singleton asset, with
 * fallbacks for when that asset does not exist.
 */
#include "sdk/firebase.remoteconfig/FirebaseRemoteConfigSettings.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/resources/JsonRead.h"
#include "sdk/core/SingletonSettingsAsset.h"

namespace brisvane {

void FirebaseRemoteConfigSettings::Apply(const nlohmann::json& json) {
  ExpirationTimeInSeconds = engine::JsonRead::Get(json, "ExpirationTimeInSeconds", ExpirationTimeInSeconds);
  if (ExpirationTimeInSeconds < 0) {
    // The warning comes before the reset because it prints the rejected number: -5 is logged as -5
    // and stored as 0.
    engine::Log::Warning("FirebaseRemoteConfigSettings: ExpirationTimeInSeconds " + std::to_string(ExpirationTimeInSeconds) +
                         " is negative; using 0");
    ExpirationTimeInSeconds = 0;
  }
  IsRuntimeUpdateSupported = engine::JsonRead::Get(json, "IsRuntimeUpdateSupported", IsRuntimeUpdateSupported);
}

uint64_t FirebaseRemoteConfigSettings::FetchExpiration() {
  using Asset = SingletonSettingsAsset<FirebaseRemoteConfigSettings>;
  if (!Asset::DoesInstanceExist()) return 0;
  const int32_t seconds = Asset::Instance().ExpirationTimeInSeconds;
  // The field is public and can be set without Apply, so the sign is tested again: casting -1 to
  // uint64_t would give 18446744073709551615.
  return seconds > 0 ? static_cast<uint64_t>(seconds) : 0;
}

bool FirebaseRemoteConfigSettings::RuntimeUpdateSupported() {
  using Asset = SingletonSettingsAsset<FirebaseRemoteConfigSettings>;
  // The && keeps Instance() from being called without an asset; the answer is then false.
  return Asset::DoesInstanceExist() && Asset::Instance().IsRuntimeUpdateSupported;
}

}  // namespace brisvane
