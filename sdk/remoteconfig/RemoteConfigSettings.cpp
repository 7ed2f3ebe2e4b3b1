/*
 * Overlays the remote-configuration settings with values from JSON, passing each current value to
 * the read as its fallback.
 */
#include "sdk/remoteconfig/RemoteConfigSettings.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/resources/JsonRead.h"

namespace brisvane {

using engine::JsonRead;

void RemoteConfigSettings::Apply(const nlohmann::json& json) {
  const int preferred = JsonRead::Get(json, "PreferredRemoteConfigService", static_cast<int>(PreferredRemoteConfigService));
  // Casting 2 would give a value with no enumerator, so numbers other than 0 and 1 leave the
  // setting unchanged.
  if (preferred == 0 || preferred == 1) PreferredRemoteConfigService = static_cast<RemoteConfigServiceType>(preferred);
  else engine::Log::Warning("RemoteConfigSettings: PreferredRemoteConfigService " + std::to_string(preferred) + " is not a service; keeping Firebase");
  FetchTimeoutInSeconds = JsonRead::Get(json, "FetchTimeoutInSeconds", FetchTimeoutInSeconds);
}

}  // namespace brisvane
