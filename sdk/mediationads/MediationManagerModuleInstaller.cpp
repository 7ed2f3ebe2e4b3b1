/*
 * Registers the mediation manager behind its interface and the three ad controllers under their
 * own types, each as a singleton, so users of the locator share the same controller state.
 */
#include "sdk/mediationads/MediationManagerModuleInstaller.h"

#include "sdk/core/ServiceLocator.h"
#include "sdk/mediationads/MediationAdsManager.h"

namespace brisvane {

void MediationManagerModuleInstaller::Install() {
  auto& locator = ServiceLocator();
  locator.Bind<IMediationAdsManager>().AsSingleton<MediationAdsManager>();
  locator.Bind<brisvane::RewardedVideoController>().AsSingleton<brisvane::RewardedVideoController>();
  locator.Bind<brisvane::InterstitialController>().AsSingleton<brisvane::InterstitialController>();
  locator.Bind<brisvane::BannerController>().AsSingleton<brisvane::BannerController>();
}

}  // namespace brisvane
