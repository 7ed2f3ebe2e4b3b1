#pragma once
// Installs the GameAnalytics service and, once it has started, its purchase reporter. Level and
// mediated-ad notifications do not reach GameAnalytics through this module.
#include "sdk/analytics/AbstractAnalyticsInstaller.h"
#include "sdk/gameanalytics/GameAnalyticsService.h"
#include "sdk/gameanalytics/GameAnalyticsSettings.h"

namespace brisvane {

class GameAnalyticsInstaller final : public AbstractAnalyticsInstaller<GameAnalyticsSettings, GameAnalyticsService> {
 public:
  // Binds GameAnalyticsSettings to the GameAnalytics section of the SDK settings (null when absent).
  GameAnalyticsInstaller();

 protected:
  const GameAnalyticsSettings* ServiceSettings() const override;
  void InstallAnalyticsMediationAds(const std::shared_ptr<IAnalyticsMediationAdsService>& service) override {
    AbstractAnalyticsInstaller::InstallAnalyticsMediationAds(service);
  }
  void InstallAnalyticsGame(const std::shared_ptr<IAnalyticsGameService>& service) override {
    AbstractAnalyticsInstaller::InstallAnalyticsGame(service);
  }
  void InstallAnalyticsIap(const std::shared_ptr<IAnalyticsInAppPurchasesService>& service) override;
};

class GameAnalyticsConfiguration {
 public:
  static void Configure();
};

}  // namespace brisvane
