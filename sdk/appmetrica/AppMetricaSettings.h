#pragma once
// The AppMetrica module's section of the settings asset.
#include <nlohmann/json_fwd.hpp>

#include <string>

namespace brisvane {

class AppMetricaSettings {
 public:
  std::string _appMetricaApiKey;
  bool _isAdRevenueSendingEnabled = false;
  int _purchasesEventsMask = 7;
  bool IsEventEnabled(int flag) const { return (_purchasesEventsMask & flag) == flag; }
  void Apply(const nlohmann::json& json);
};

}  // namespace brisvane
