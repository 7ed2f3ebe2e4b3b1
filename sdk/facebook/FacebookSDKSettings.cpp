/*
 * Lays a JSON section over the current values, each passed as its own fallback, so repeated calls
 * build on one another.
 */
#include "sdk/facebook/FacebookSDKSettings.h"

#include <nlohmann/json.hpp>

#include "engine/resources/JsonRead.h"

namespace brisvane {

using engine::JsonRead;

void FacebookSDKSettings::Apply(const nlohmann::json& json) {
  _appName = JsonRead::Get(json, "AppName", _appName);
  _appId = JsonRead::Get(json, "AppId", _appId);
  _clientToken = JsonRead::Get(json, "ClientToken", _clientToken);
}

}  // namespace brisvane
