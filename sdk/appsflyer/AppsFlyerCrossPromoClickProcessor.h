#pragma once
// Attributes a cross-promotion click through the client (which opens the store); offline it also
// opens the provider's promotion link in the browser: https://<PromotionLinkHost>/<app id>?<pairs>.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sdk/analytics/AdapterContracts.h"
#include "sdk/appsflyer/IAppsFlyerListener.h"

namespace brisvane {

class AppsFlyerCrossPromoClickProcessor final : public ICrossPromoClickProcessor {
 public:
  void OnClick(const ICrossPromoAdActionParams& adData) override;

  // The fallback link, or empty when the host setting is not a plain host name.
  static std::string PromotionLink(const std::string& host, const std::string& appId, const std::vector<std::pair<std::string, std::string>>& parameters);
  const std::optional<ICrossPromoAdActionParams>& lastClickedCrossPromoAdData() const { return _lastClickedCrossPromoAdData; }

 private:
  std::shared_ptr<IAppsFlyerListener> Listener();

  std::weak_ptr<IAppsFlyerListener> _appsFlyerListener;
  bool resolved_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::optional<ICrossPromoAdActionParams> _lastClickedCrossPromoAdData;
};

}  // namespace brisvane
