#pragma once
// The remote-configuration module's section of the settings asset.
#include <nlohmann/json_fwd.hpp>

#include "sdk/remoteconfig/RemoteConfigServiceType.h"

namespace brisvane {

class RemoteConfigSettings {
 public:
  RemoteConfigServiceType PreferredRemoteConfigService = RemoteConfigServiceType::Firebase;
  // Longest real seconds a fetch (with its activation) may take before it fails with Timeout and
  // a late answer is dropped; 0 or less waits for ever.
  float FetchTimeoutInSeconds = 30.f;
  void Apply(const nlohmann::json& json);
};

}  // namespace brisvane
