#pragma once
// The analytics module's section of the settings asset.
#include <nlohmann/json_fwd.hpp>

namespace brisvane {

class AnalyticsSettings {
 public:
  bool UseLegacyEventSystem = false;
  void Apply(const nlohmann::json& json);
};

}  // namespace brisvane
