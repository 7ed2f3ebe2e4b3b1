#pragma once
// The ORM analytics module's section of the settings asset.
#include <nlohmann/json_fwd.hpp>

#include <string>

namespace brisvane {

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

}  // namespace brisvane
