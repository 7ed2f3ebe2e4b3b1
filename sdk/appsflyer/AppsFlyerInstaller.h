#pragma once
// The AppsFlyer module's installer: the settings section, the listener factory, the service with
// its plug-in modules (the built-in one first), and the modules' reporters once the service started.
#include <memory>
#include <vector>

#include "sdk/analytics/AbstractAnalyticsInstaller.h"
#include "sdk/appsflyer/AppsFlyerAnalyticsService.h"
#include "sdk/appsflyer/IAppsFlyerModule.h"
#include "sdk/appsflyer/AppsFlyerSettings.h"

namespace brisvane {

class AppsFlyerInstaller final : public AbstractAnalyticsInstaller<AppsFlyerSettings, AppsFlyerAnalyticsService> {
 public:
  // Binds IAppsFlyerListenerFactory to the default factory in the SDK's locator (unless bound).
  AppsFlyerInstaller();
  const std::vector<std::shared_ptr<IAppsFlyerModule>>& appsFlyerModules() const { return _appsFlyerModules; }

 protected:
  void Install() override;
  const AppsFlyerSettings* ServiceSettings() const override;

  void InstallAnalyticsMediationAds(const std::shared_ptr<IAnalyticsMediationAdsService>& service) override;
  void InstallAnalyticsGame(const std::shared_ptr<IAnalyticsGameService>& service) override;
  void InstallAnalyticsUser(const std::shared_ptr<IAnalyticsUserService>& service) override;
  void InstallAnalyticsIap(const std::shared_ptr<IAnalyticsInAppPurchasesService>& service) override;
  void InstallAnalyticsCrossPromoAds(const std::shared_ptr<IAnalyticsCrossPromoAdsService>& service) override;

 private:
  using Base = AbstractAnalyticsInstaller<AppsFlyerSettings, AppsFlyerAnalyticsService>;
  std::vector<std::shared_ptr<IAppsFlyerModule>> _appsFlyerModules;
};

class AppsFlyerAnalyticsConfiguration {
 public:
  static void Configure();
};

}  // namespace brisvane
