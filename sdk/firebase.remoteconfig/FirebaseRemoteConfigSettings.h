#pragma once
// The settings asset "FirebaseRemoteConfigSettings":
//   { "ExpirationTimeInSeconds": 43200, "IsRuntimeUpdateSupported": false }
#include <nlohmann/json_fwd.hpp>

#include <cstdint>

namespace brisvane {

class FirebaseRemoteConfigSettings {
 public:
  static constexpr const char* AssetName = "FirebaseRemoteConfigSettings";

  // How old the library's cached fetch may be before a fetch goes to the network. Never negative.
  int32_t ExpirationTimeInSeconds = 43200;
  // Follow real-time updates once a fetch completed.
  bool IsRuntimeUpdateSupported = false;

  void Apply(const nlohmann::json& json);
  // The cache expiration of a fetch: the setting, or 0 when the asset does not exist.
  static uint64_t FetchExpiration();
  static bool RuntimeUpdateSupported();
};

}  // namespace brisvane
