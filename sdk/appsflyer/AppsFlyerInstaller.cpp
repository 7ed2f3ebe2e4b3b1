/*
 * Brings the attribution service and its plug-in modules into the SDK in two stages. Install makes
 * the settings resolvable, runs the base install, then collects the modules, hands each the
 * service and installs it before the service's own PreInitialize. The InstallAnalytics hooks then
 * follow one pattern: run the base hook, give each module the matching dispatch service, and
 * register the reporter the module offers, if it has one. The hooks walk the list Install filled,
 * so when Install stops early on a first run they find no modules and only the base part takes
 * effect.
 */
#include "sdk/appsflyer/AppsFlyerInstaller.h"

#include "sdk/appsflyer/AppsFlyerAnalyticsGame.h"
#include "sdk/appsflyer/AppsFlyerCrossPromoClickProcessor.h"
#include "sdk/appsflyer/AppsFlyerListener.h"
#include "sdk/appsflyer/MainAppsFlyerModule.h"
#include "sdk/appsflyer/AppsFlyerSettings.h"
#include "sdk/core/Settings.h"

namespace brisvane {

AppsFlyerInstaller::AppsFlyerInstaller() {
  auto& sdk = Brisvane::ServiceLocator();
  if (!sdk.IsBound<IAppsFlyerListenerFactory>())
    sdk.Bind<IAppsFlyerListenerFactory>().FromInstance(std::make_shared<AppsFlyerListenerFactory>());
}

// Points into the optional section of the global settings, without a copy; null when the section
// is absent, which also makes Install skip the settings binding.
const AppsFlyerSettings* AppsFlyerInstaller::ServiceSettings() const {
  const auto& section = Brisvane::Settings().appsFlyerSettings;
  return section ? &*section : nullptr;
}

void AppsFlyerInstaller::Install() {
  if (ServiceSettings() && !ServiceLocator().IsBound<AppsFlyerSettings>()) {
    // The section is looked up when the binding is resolved, not captured here, so the lambda
    // holds no pointer of its own.
    ServiceLocator().Bind<AppsFlyerSettings>().FromMethod([]() -> std::shared_ptr<AppsFlyerSettings> {
      auto& section = Brisvane::Settings().appsFlyerSettings;
      // Aliasing an empty shared_ptr gives a pointer with no owner: releasing it deletes nothing,
      // the settings object must outlive its users, and a weak_ptr made from it is expired from
      // the start.
      return section ? std::shared_ptr<AppsFlyerSettings>(std::shared_ptr<void>(), &*section) : nullptr;
    });
  }
  Base::Install();
  if (!Service()) return;
  _appsFlyerModules = Brisvane::ServiceLocator().ResolveMany<IAppsFlyerModule>();
  // Put at the front, so in each later loop the built-in module is set up and registers its
  // reporters before the plug-ins.
  _appsFlyerModules.insert(_appsFlyerModules.begin(), std::make_shared<MainAppsFlyerModule>());
  for (const auto& module : _appsFlyerModules) {
    // SetAnalytics comes first so that a module's Install can already reach the service.
    module->SetAnalytics(Service());
    module->Install();
  }
  // The service receives the list only after every module is installed, and before PreInitialize,
  // which may then count on both.
  Service()->SetModules(_appsFlyerModules);
  Service()->PreInitialize();
}

void AppsFlyerInstaller::InstallAnalyticsMediationAds(const std::shared_ptr<IAnalyticsMediationAdsService>& service) {
  Base::InstallAnalyticsMediationAds(service);
  for (const auto& module : _appsFlyerModules) {
    module->SetAnalyticsMediationAdsService(service);
    for (AdType type : {AdType::Banner, AdType::Interstitial, AdType::RewardedVideo}) {
      // Declared inside the loop so each ad type starts from null and no reporter carries over
      // from the previous type.
      std::shared_ptr<IAnalyticsMediationAds> ads;
      if (module->TryGetMediationAdsAnalytics(type, ads)) Base::InstallAnalyticsMediationAds(ads, type);
    }
  }
}

void AppsFlyerInstaller::InstallAnalyticsGame(const std::shared_ptr<IAnalyticsGameService>& service) {
  Base::InstallAnalyticsGame(service);
  for (const auto& module : _appsFlyerModules) {
    module->SetAnalyticsGameService(service);
    std::shared_ptr<IAnalyticsGame> game;
    if (module->TryGetGameAnalytics(game)) {
      service->AddAnalyticsGame(game);
      // Each module that offers a game reporter adds two entries: its own and this one, built on
      // the dispatch service and the attribution service.
      service->AddAnalyticsGame(std::make_shared<AppsFlyerAnalyticsGameNew>(service, Service(), AnalyticsOverridableModule::None));
    }
  }
}

void AppsFlyerInstaller::InstallAnalyticsUser(const std::shared_ptr<IAnalyticsUserService>& service) {
  Base::InstallAnalyticsUser(service);
  for (const auto& module : _appsFlyerModules) {
    module->SetAnalyticsUserService(service);
    std::shared_ptr<IAnalyticsUser> user;
    if (module->TryGetUserAnalytics(user)) service->AddAnalyticsUser(user);
  }
}

void AppsFlyerInstaller::InstallAnalyticsIap(const std::shared_ptr<IAnalyticsInAppPurchasesService>& service) {
  Base::InstallAnalyticsIap(service);
  for (const auto& module : _appsFlyerModules) {
    module->SetAnalyticsIapService(service);
    std::shared_ptr<IAnalyticsInAppPurchases> iap;
    if (module->TryGetIapAnalytics(iap)) service->AddAnalyticsInAppPurchases(iap);
  }
}

void AppsFlyerInstaller::InstallAnalyticsCrossPromoAds(const std::shared_ptr<IAnalyticsCrossPromoAdsService>& service) {
  Base::InstallAnalyticsCrossPromoAds(service);
  // An existing binding wins. This stands outside the loop because it does not depend on which
  // modules are present.
  if (!ServiceLocator().IsBound<ICrossPromoClickProcessor>())
    ServiceLocator().Bind<ICrossPromoClickProcessor>().AsSingleton<AppsFlyerCrossPromoClickProcessor>();
  for (const auto& module : _appsFlyerModules) {
    module->SetAnalyticsCrossPromoService(service);
    std::shared_ptr<IAnalyticsCrossPromoAds> ads;
    if (module->TryGetCrossPromoAnalytics(AdType::Banner, ads)) service->AddAnalyticsCrossPromoAds(ads, AdType::Banner);
    if (module->TryGetCrossPromoAnalytics(AdType::InGameAds, ads)) service->AddAnalyticsCrossPromoAds(ads, AdType::InGameAds);
  }
}

// Creating the installer already binds the default listener factory through its constructor; the
// rest waits until the locator runs its installers.
void AppsFlyerAnalyticsConfiguration::Configure() { Brisvane::ServiceLocator().AddInstaller(std::make_shared<AppsFlyerInstaller>()); }

}  // namespace brisvane
