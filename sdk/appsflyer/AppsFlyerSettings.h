#pragma once
// The attribution module's section of the settings asset.
#include <nlohmann/json_fwd.hpp>

#include <string>

namespace brisvane {

class AppsFlyerSettings {
 public:
  std::string _appsFlyerDevKey;
  std::string _appsFlyerAndroidDevKey;
  std::string _iosAppId;
  // Host of the attribution provider's promotion-link endpoint (the offline cross-promotion
  // fallback opens https://<host>/<app id>?...); empty: no fallback link.
  std::string _promotionLinkHost;
  // The application's product name, sent as the cross-promotion "af_siteid".
  std::string _productName = "Quiver";
  void Apply(const nlohmann::json& json);
};

}  // namespace brisvane
