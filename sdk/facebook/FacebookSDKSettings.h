#pragma once
// The Facebook module's section of the settings asset.
#include <nlohmann/json_fwd.hpp>

#include <string>

namespace brisvane {

class FacebookSDKSettings {
 public:
  std::string _appName;
  std::string _appId;
  std::string _clientToken;
  void Apply(const nlohmann::json& json);
};

}  // namespace brisvane
