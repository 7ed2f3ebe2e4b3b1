#pragma once
// The OrmAnalytics module's installer: binds the module's settings section, the service, and once
// the service has started, one reporter per notification family.
#include <memory>

#include "sdk/analytics/AbstractAnalyticsInstaller.h"
#include "sdk/ormanalytics/OrmAnalyticsAdMediations.h"
#include "sdk/ormanalytics/OrmAnalyticsService.h"
#include "sdk/ormanalytics/OrmAnalyticsSettings.h"

namespace brisvane {

class OrmAnalyticsInstaller final : public AbstractAnalyticsInstaller<OrmAnalyticsSettings, OrmAnalyticsService> {
 protected:
  // Binds OrmAnalyticsSettings to the section of Brisvane::Settings, then the base's install.
  void Install() override;
  const OrmAnalyticsSettings* ServiceSettings() const override;

  void InstallAnalyticsMediationAds(const std::shared_ptr<IAnalyticsMediationAdsService>& service) override;
  void InstallAnalyticsGame(const std::shared_ptr<IAnalyticsGameService>& service) override;
  void InstallAnalyticsUser(const std::shared_ptr<IAnalyticsUserService>& service) override;
  void InstallAnalyticsIap(const std::shared_ptr<IAnalyticsInAppPurchasesService>& service) override;
  void InstallAnalyticsCrossPromoAds(const std::shared_ptr<IAnalyticsCrossPromoAdsService>& service) override;
  void InstallApplicationHealthAnalytics(const std::shared_ptr<IApplicationHealthAnalyticsService>& service) override;
  void InstallDeepLinkAnalytics(const std::shared_ptr<IDeepLinkAnalyticsService>& service) override;
  void InstallRemotesAnalytics(const std::shared_ptr<IRemoteConfigAnalyticsService>& service) override;

 private:
  using Base = AbstractAnalyticsInstaller<OrmAnalyticsSettings, OrmAnalyticsService>;
  // Shared by the mediated-ads and cross-promotion hooks; made on first use.
  const std::shared_ptr<OrmAnalyticsAdMediations>& AnalyticsAdMediations();
  std::shared_ptr<OrmAnalyticsAdMediations> analyticsAdMediations;
};

// The module's configuration entry: adds the installer.
class OrmAnalyticsConfiguration {
 public:
  static void Configure();
};

}  // namespace brisvane
