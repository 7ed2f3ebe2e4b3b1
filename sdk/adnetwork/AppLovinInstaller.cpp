/*
 * Connects the ad network to the service locator in two stages. The constructor binds the settings
 * sections and the helper; Install later resolves those bindings, creates the service and adds one
 * module per enabled ad type. The bid adapter is attached to the service last, and the full-screen
 * modules pick it up from there when they are initialized.
 */
#include "sdk/adnetwork/AppLovinInstaller.h"

#include "sdk/adnetwork/AmazonAdsAdapter.h"
#include "sdk/adnetwork/AppLovinBannerModuleImplementor.h"
#include "sdk/adnetwork/AppLovinFullScreenModules.h"
#include "sdk/adnetwork/AppLovinHelper.h"
#include "sdk/core/Brisvane.h"
#include "sdk/adnetwork/AmazonSettings.h"
#include "sdk/adnetwork/AppLovinSdkSettings.h"
#include "sdk/core/Settings.h"

namespace brisvane {
namespace {
template <class T>
std::shared_ptr<T> SectionPointer(SettingsSection<T>& section) {
  // The section lives in the settings the SDK keeps for the run; the binding only points at it.
  return section ? std::shared_ptr<T>(std::shared_ptr<void>(), &*section) : nullptr;
}
}  // namespace

AppLovinInstaller::AppLovinInstaller() {
  auto& locator = Brisvane::ServiceLocator();
  auto& settings = Brisvane::Settings();
  // Each binding is made only if none exists, so one registered earlier is kept. An absent section
  // stays unbound, and without the network's section Install stops early.
  if (auto s = SectionPointer(settings.appLovinSdkSettings); s && !locator.IsBound<AppLovinSdkSettings>())
    locator.Bind<AppLovinSdkSettings>().FromInstance(s);
  if (auto s = SectionPointer(settings.amazonSettings); s && !locator.IsBound<AmazonSettings>()) locator.Bind<AmazonSettings>().FromInstance(s);
  if (!locator.IsBound<IAppLovinHelper>()) locator.Bind<IAppLovinHelper>().FromInstance(std::make_shared<AppLovinHelper>());
}

void AppLovinInstaller::Install() {
  auto& locator = ServiceLocator();
  if (!locator.Resolve<AdvertisingSettings>() || !locator.Resolve<AppLovinSdkSettings>() || !IsEnabled()) return;
  // The service is resolved right after binding because the module installation below appends to
  // its lists through service_.
  locator.Bind<AppLovinAdvertisingServiceImplementor>().AsSingleton<AppLovinAdvertisingServiceImplementor>();
  service_ = locator.Resolve<AppLovinAdvertisingServiceImplementor>();
  if (service_) InstallAdModules();
}

void AppLovinInstaller::InstallAdModules() {
  InstallAdImplementor(AdType::RewardedVideo);
  InstallAdImplementor(AdType::Interstitial);
  InstallAdImplementor(AdType::Banner);
  auto& locator = ServiceLocator();
  // The adapter has to be in CustomAdapters before a module's InitializeModule runs, since that
  // method copies the matching adapters into its own list.
  locator.Bind<AmazonAdsAdapter>().AsSingleton<AmazonAdsAdapter>();
  if (auto adapter = locator.Resolve<AmazonAdsAdapter>()) service_->CustomAdapters.push_back(adapter);
}

void AppLovinInstaller::InstallAdImplementor(AdType type) {
  auto& locator = ServiceLocator();
  auto settings = locator.Resolve<AdvertisingSettings>();
  // A type that is switched off gets neither a binding nor a place in the service's list.
  if (!settings || !settings->IsAdTypeEnabled(type)) return;
  std::shared_ptr<IEventAds> module;
  switch (type) {
    case AdType::RewardedVideo:
      locator.Bind<AppLovinRewardedVideoModuleImplementor>().AsSingleton<AppLovinRewardedVideoModuleImplementor>();
      module = locator.Resolve<AppLovinRewardedVideoModuleImplementor>();
      break;
    case AdType::Interstitial:
      locator.Bind<AppLovinInterstitialModuleImplementor>().AsSingleton<AppLovinInterstitialModuleImplementor>();
      module = locator.Resolve<AppLovinInterstitialModuleImplementor>();
      break;
    case AdType::Banner:
      locator.Bind<AppLovinBannerModuleImplementor>().AsSingleton<AppLovinBannerModuleImplementor>();
      module = locator.Resolve<AppLovinBannerModuleImplementor>();
      break;
    // Other types have no module in this network.
    default: return;
  }
  if (module) service_->MutableSupportedAdsModules().push_back(module);
}

// The installer's constructor runs right here, so the settings sections must already be loaded
// when this is called.
void AppLovinAdvertisingConfiguration::Configure() { Brisvane::ServiceLocator().AddInstaller(std::make_shared<AppLovinInstaller>()); }

}  // namespace brisvane
