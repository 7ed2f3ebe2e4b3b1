/*
 * Plugs the OrmAnalytics reporters into the framework's notification services. Install binds the
 * settings before the base's installation runs; each later hook calls the base's version first and
 * then adds its reporters, which are built on the shared Service(). The ad mediations object is
 * the one reporter kept as a member, because two hooks register it.
 */
#include "sdk/ormanalytics/OrmAnalyticsInstaller.h"

#include "sdk/analytics/AnalyticsOverridableModule.h"
#include "sdk/ormanalytics/OrmAnalyticsApplicationHealth.h"
#include "sdk/ormanalytics/OrmAnalyticsConversion.h"
#include "sdk/ormanalytics/OrmAnalyticsCrossPromoBannerAds.h"
#include "sdk/ormanalytics/OrmAnalyticsCrossPromoInGameAds.h"
#include "sdk/ormanalytics/OrmAnalyticsDeepLinkAnalytics.h"
#include "sdk/ormanalytics/OrmAnalyticsGame.h"
#include "sdk/ormanalytics/OrmAnalyticsInAppPurchases.h"
#include "sdk/ormanalytics/OrmAnalyticsMediationBannerAds.h"
#include "sdk/ormanalytics/OrmAnalyticsMediationInterAds.h"
#include "sdk/ormanalytics/OrmAnalyticsMediationRewardedAds.h"
#include "sdk/ormanalytics/OrmAnalyticsRemotes.h"
#include "sdk/ormanalytics/OrmAnalyticsUser.h"
#include "sdk/ormanalytics/OrmAnalyticsSettings.h"
#include "sdk/core/Settings.h"

namespace brisvane {

// Gives the address of the section itself, not a copy, so the pointer must not outlive the
// section. Null when the settings have none.
const OrmAnalyticsSettings* OrmAnalyticsInstaller::ServiceSettings() const {
  const auto& section = Brisvane::Settings().ormAnalyticsSettings;
  return section ? &*section : nullptr;
}

void OrmAnalyticsInstaller::Install() {
  // An existing binding is kept, so settings bound earlier take precedence over the section.
  if (!ServiceLocator().IsBound<OrmAnalyticsSettings>()) {
    // The section is looked up when this factory is called, not when Install runs, and a missing
    // section yields a null pointer.
    ServiceLocator().Bind<OrmAnalyticsSettings>().FromMethod([]() -> std::shared_ptr<OrmAnalyticsSettings> {
      auto& section = Brisvane::Settings().ormAnalyticsSettings;
      // A view of the section; the settings asset owns it.
      return section ? std::shared_ptr<OrmAnalyticsSettings>(std::shared_ptr<void>(), &*section) : nullptr;
    });
  }
  Base::Install();
}

// Whichever hook comes first creates the object, with the Service() of that moment; later calls
// return the same one.
const std::shared_ptr<OrmAnalyticsAdMediations>& OrmAnalyticsInstaller::AnalyticsAdMediations() {
  if (!analyticsAdMediations) analyticsAdMediations = std::make_shared<OrmAnalyticsAdMediations>(Service());
  return analyticsAdMediations;
}

void OrmAnalyticsInstaller::InstallAnalyticsMediationAds(const std::shared_ptr<IAnalyticsMediationAdsService>& service) {
  Base::InstallAnalyticsMediationAds(service);
  service->AddAnalyticsAdMediations(AnalyticsAdMediations());
  // Stays null when there is no analytics manager, and the three reporters below are then built
  // with a null game service.
  auto game = AnalyticsManager() ? AnalyticsManager()->GameService() : nullptr;
  // This overload takes a reporter and its ad type, unlike the hook above, which takes the
  // service. Each format gets its own reporter object.
  Base::InstallAnalyticsMediationAds(std::make_shared<OrmAnalyticsMediationBannerAds>(Service(), game), AdType::Banner);
  Base::InstallAnalyticsMediationAds(std::make_shared<OrmAnalyticsMediationInterAds>(Service(), game), AdType::Interstitial);
  Base::InstallAnalyticsMediationAds(std::make_shared<OrmAnalyticsMediationRewardedAds>(Service(), game), AdType::RewardedVideo);
}

void OrmAnalyticsInstaller::InstallAnalyticsGame(const std::shared_ptr<IAnalyticsGameService>& service) {
  Base::InstallAnalyticsGame(service);
  // Besides the sink, this reporter needs the game service and the module's identifier, which
  // selects its override set.
  service->AddAnalyticsGame(std::make_shared<OrmAnalyticsGame>(service, Service(), AnalyticsOverridableModule::OrmAnalytics));
}

// Registers two reporters with the one service: user events and conversion events.
void OrmAnalyticsInstaller::InstallAnalyticsUser(const std::shared_ptr<IAnalyticsUserService>& service) {
  Base::InstallAnalyticsUser(service);
  service->AddAnalyticsUser(std::make_shared<OrmAnalyticsUser>(Service()));
  service->AddAnalyticsConversion(std::make_shared<OrmAnalyticsConversion>(Service()));
}

void OrmAnalyticsInstaller::InstallAnalyticsIap(const std::shared_ptr<IAnalyticsInAppPurchasesService>& service) {
  Base::InstallAnalyticsIap(service);
  service->AddAnalyticsInAppPurchases(std::make_shared<OrmAnalyticsInAppPurchases>(Service()));
}

void OrmAnalyticsInstaller::InstallAnalyticsCrossPromoAds(const std::shared_ptr<IAnalyticsCrossPromoAdsService>& service) {
  Base::InstallAnalyticsCrossPromoAds(service);
  // The same object that the mediated-ads hook registers, so both services share its state.
  service->AddAnalyticsAdMediations(AnalyticsAdMediations());
  Base::InstallAnalyticsCrossPromoAds(std::make_shared<OrmAnalyticsCrossPromoBannerAds>(Service()), AdType::Banner);
  Base::InstallAnalyticsCrossPromoAds(std::make_shared<OrmAnalyticsCrossPromoInGameAds>(Service()), AdType::InGameAds);
}

void OrmAnalyticsInstaller::InstallApplicationHealthAnalytics(const std::shared_ptr<IApplicationHealthAnalyticsService>& service) {
  Base::InstallApplicationHealthAnalytics(service);
  service->AddApplicationHealthAnalytics(std::make_shared<OrmAnalyticsApplicationHealth>(Service()));
}

void OrmAnalyticsInstaller::InstallDeepLinkAnalytics(const std::shared_ptr<IDeepLinkAnalyticsService>& service) {
  Base::InstallDeepLinkAnalytics(service);
  // The reporter is added for deep links of every service; it filters by service name itself.
  service->AddDeepLinkAnalytics(std::make_shared<OrmAnalyticsDeepLinkAnalytics>(Service()));
}

void OrmAnalyticsInstaller::InstallRemotesAnalytics(const std::shared_ptr<IRemoteConfigAnalyticsService>& service) {
  Base::InstallRemotesAnalytics(service);
  // The reporter reaches SetAbProperties by casting its sink to IOrmAnalytics, which
  // OrmAnalyticsService implements.
  service->AddAnalytics(std::make_shared<OrmAnalyticsRemotes>(Service()));
}

// Only hands over an installer; the bindings are made when its Install runs.
void OrmAnalyticsConfiguration::Configure() { Brisvane::ServiceLocator().AddInstaller(std::make_shared<OrmAnalyticsInstaller>()); }

}  // namespace brisvane
