/*
 * Connects the Firebase module to the SDK. Configure builds the installer, whose constructor binds
 * the settings section, and adds it to the service locator. The two install overrides run the base
 * step first and then hand a reporter to the analytics service they were given; both reporters
 * also receive the Firebase service from Service().
 */
#include "sdk/firebase/FirebaseInstaller.h"

#include "sdk/firebase/FirebaseAnalyticsGame.h"
#include "sdk/firebase/FirebaseAnalyticsMediationAds.h"
#include "sdk/firebase/FirebaseSettings.h"
#include "sdk/core/Settings.h"

namespace brisvane {

FirebaseInstaller::FirebaseInstaller() {
  Brisvane::ServiceLocator().Bind<FirebaseSettings>().FromMethod([]() -> std::shared_ptr<FirebaseSettings> {
    // The pointer is built on an empty owner, so it has an address but no reference count: holding
    // it does not keep the section alive.
    auto& section = Brisvane::Settings().firebaseSettings;
    // The settings own the section; the binding only points at it.
    return section ? std::shared_ptr<FirebaseSettings>(std::shared_ptr<void>(), &*section) : nullptr;
  });
}

const FirebaseSettings* FirebaseInstaller::ServiceSettings() const {
  const auto& section = Brisvane::Settings().firebaseSettings;
  return section ? &*section : nullptr;
}

void FirebaseInstaller::InstallAnalyticsMediationAds(const std::shared_ptr<IAnalyticsMediationAdsService>& service) {
  AbstractAnalyticsInstaller::InstallAnalyticsMediationAds(service);
  // Registered whatever ad types the advertising section enables.
  auto ads = std::make_shared<FirebaseAnalyticsMediationAds>(service, Service());
  // One instance serves the three types, so any state it keeps is shared between them.
  service->AddAnalyticsAds(ads, AdType::Banner);
  service->AddAnalyticsAds(ads, AdType::Interstitial);
  service->AddAnalyticsAds(ads, AdType::RewardedVideo);
}

void FirebaseInstaller::InstallAnalyticsGame(const std::shared_ptr<IAnalyticsGameService>& service) {
  AbstractAnalyticsInstaller::InstallAnalyticsGame(service);
  service->AddAnalyticsGame(std::make_shared<FirebaseAnalyticsGame>(service, Service()));
}

void FirebaseAnalyticsConfiguration::Configure() { Brisvane::ServiceLocator().AddInstaller(std::make_shared<FirebaseInstaller>()); }

}  // namespace brisvane
