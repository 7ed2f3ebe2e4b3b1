/*
 * Reads both platforms' sets of destroyable ad types as bit flags and drops unsupported bits.
 */
#include "sdk/adnetwork/AppLovinAdditionalSettings.h"

#include <nlohmann/json.hpp>

#include "engine/resources/JsonRead.h"

namespace brisvane {

void AppLovinAdditionalSettings::Apply(const nlohmann::json& json) {
  // With the mask 3, a configured 6 is stored as 2; the fallback 0 enables nothing.
  _iosAdDestroyEnabledAdTypes =
      static_cast<AdType>(engine::JsonRead::Get(json, "IosAdDestroyEnabledAdTypes", 0) & static_cast<int>(AdDestroySupportedTypes));
  _androidAdDestroyEnabledAdTypes =
      static_cast<AdType>(engine::JsonRead::Get(json, "AndroidAdDestroyEnabledAdTypes", 0) & static_cast<int>(AdDestroySupportedTypes));
}

}  // namespace brisvane
