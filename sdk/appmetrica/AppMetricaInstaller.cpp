/*
 * Wires the AppMetrica reporters into the SDK's analytics services. Configure registers the
 * installer with the locator, and the constructor binds the settings. The install hooks for ads,
 * levels, purchases and deep links then run the base class's step before adding reporters that
 * send through Service().
 */
#include "sdk/appmetrica/AppMetricaInstaller.h"

#include "sdk/appmetrica/AppMetricaAnalyticsGame.h"
#include "sdk/appmetrica/AppMetricaAnalyticsMediationAds.h"
#include "sdk/appmetrica/AppMetricaDeeplinkAnalytics.h"
#include "sdk/appmetrica/AppMetricaPurchasesAnalytics.h"
#include "sdk/appmetrica/AppMetricaSettings.h"
#include "sdk/core/Settings.h"

namespace brisvane {

AppMetricaInstaller::AppMetricaInstaller() {
  // The lambda reads the section when the locator calls it, not when the installer is built.
  Brisvane::ServiceLocator().Bind<AppMetricaSettings>().FromMethod([]() -> std::shared_ptr<AppMetricaSettings> {
    auto& section = Brisvane::Settings().appMetricaSettings;
    // This shared_ptr has no owner and just points into the global settings: it neither frees the
    // section nor keeps it alive, so the section must stay in place while the pointer is in use.
    return section ? std::shared_ptr<AppMetricaSettings>(std::shared_ptr<void>(), &*section) : nullptr;
  });
}

const AppMetricaSettings* AppMetricaInstaller::ServiceSettings() const {
  // Read directly from the settings, so this works without the locator binding.
  const auto& section = Brisvane::Settings().appMetricaSettings;
  return section ? &*section : nullptr;
}

void AppMetricaInstaller::InstallAnalyticsMediationAds(const std::shared_ptr<IAnalyticsMediationAdsService>& service) {
  AbstractAnalyticsInstaller::InstallAnalyticsMediationAds(service);
  auto manager = AnalyticsManager();
  // Without a manager the reporters are still created, with a null game service.
  auto game = manager ? manager->GameService() : nullptr;
  AbstractAnalyticsInstaller::InstallAnalyticsMediationAds(std::make_shared<AppMetricaAnalyticsMediationInterAds>(game, Service()),
                                                           AdType::Interstitial);
  AbstractAnalyticsInstaller::InstallAnalyticsMediationAds(std::make_shared<AppMetricaAnalyticsMediationRewardedAds>(game, Service()),
                                                           AdType::RewardedVideo);
}

void AppMetricaInstaller::InstallAnalyticsGame(const std::shared_ptr<IAnalyticsGameService>& service) {
  AbstractAnalyticsInstaller::InstallAnalyticsGame(service);
  service->AddAnalyticsGame(std::make_shared<AppMetricaAnalyticsGame>(service, Service()));
}

void AppMetricaInstaller::InstallAnalyticsIap(const std::shared_ptr<IAnalyticsInAppPurchasesService>& service) {
  AbstractAnalyticsInstaller::InstallAnalyticsIap(service);
  auto purchases = std::make_shared<AppMetricaPurchasesAnalytics>(Service());
  const auto* settings = ServiceSettings();
  // The mask adds up PurchaseEventsMask bits: 7 = 1 + 2 + 4 lets clicks, successes and failures
  // through, while 5 would leave out successes. It is set before the reporter is shared, so no
  // event meets an unset filter.
  purchases->SetFilter(settings ? settings->_purchasesEventsMask : 7);
  // Binds the very instance that is added below, so a filter changed through the locator also
  // affects the reports.
  ServiceLocator().Bind<AppMetricaPurchasesAnalytics>().FromInstance(purchases);
  service->AddAnalyticsInAppPurchases(purchases);
}

void AppMetricaInstaller::InstallDeepLinkAnalytics(const std::shared_ptr<IDeepLinkAnalyticsService>& service) {
  AbstractAnalyticsInstaller::InstallDeepLinkAnalytics(service);
  service->AddDeepLinkAnalytics(std::make_shared<AppMetricaDeeplinkAnalytics>(Service()));
}

// Only registers the installer; the reporters are created later, when its install hooks are
// called.
void AppMetricaAnalyticsConfiguration::Configure() { Brisvane::ServiceLocator().AddInstaller(std::make_shared<AppMetricaInstaller>()); }

}  // namespace brisvane
