#pragma once
// Installs the AppMetrica service and, once it has started: interstitial and rewarded reporters
// (where the advertising section enables the type), the level reporter, the purchase reporter
// (filtered by the purchases mask, also bound in the locator) and the deep-link reporter.
#include "sdk/analytics/AbstractAnalyticsInstaller.h"
#include "sdk/appmetrica/AppMetricaAnalyticsService.h"
#include "sdk/appmetrica/AppMetricaSettings.h"

namespace brisvane {

class AppMetricaInstaller final : public AbstractAnalyticsInstaller<AppMetricaSettings, AppMetricaAnalyticsService> {
 public:
  // Binds AppMetricaSettings to the AppMetrica section of the SDK settings (null when absent).
  AppMetricaInstaller();

 protected:
  const AppMetricaSettings* ServiceSettings() const override;
  void InstallAnalyticsMediationAds(const std::shared_ptr<IAnalyticsMediationAdsService>& service) override;
  void InstallAnalyticsGame(const std::shared_ptr<IAnalyticsGameService>& service) override;
  void InstallAnalyticsIap(const std::shared_ptr<IAnalyticsInAppPurchasesService>& service) override;
  void InstallAnalyticsCrossPromoAds(const std::shared_ptr<IAnalyticsCrossPromoAdsService>& service) override {
    AbstractAnalyticsInstaller::InstallAnalyticsCrossPromoAds(service);
  }
  void InstallDeepLinkAnalytics(const std::shared_ptr<IDeepLinkAnalyticsService>& service) override;
};

class AppMetricaAnalyticsConfiguration {
 public:
  static void Configure();
};

}  // namespace brisvane
