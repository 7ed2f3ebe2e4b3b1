#pragma once
// The GameAnalytics module's section of the settings asset (no fields yet).
#include <nlohmann/json_fwd.hpp>

namespace brisvane {

class GameAnalyticsSettings {
 public:
  void Apply(const nlohmann::json& json) { (void)json; }
};

}  // namespace brisvane
