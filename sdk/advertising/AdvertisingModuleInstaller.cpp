/*
 * Puts the advertising services into the locator in stages. The constructor publishes the settings
 * section, InstallModule binds the manager, and the Run coroutine binds the network settings,
 * awaits the manager's start and then creates the mediator and the facade.
 */
#include "sdk/advertising/AdvertisingModuleInstaller.h"

#include "sdk/advertising/AdvertisingManager.h"
#include "sdk/apptrackingtransparency/IAttService.h"
#include "sdk/advertising/AdvertisingMediator.h"
#include "sdk/advertising/BrisvaneAdvertising.h"
#include "sdk/advertising/ICrossPromoAdsManager.h"
#include "sdk/advertising/MediationAdsSettings.h"
#include "sdk/core/Brisvane.h"
#include "sdk/core/Settings.h"
#include "sdk/privacypolicy/IConsentManager.h"
#include "sdk/core/IWebPresenter.h"
#include "sdk/webpresenter/IWebView.h"

namespace brisvane {

AdvertisingModuleInstaller::AdvertisingModuleInstaller() {
  auto& section = Brisvane::Settings().advertisingSettings;
  // Without a section settings_ stays null, which IsModuleNeedToBeInstalled later reads as a
  // reason to skip the module.
  if (!section) return;
  // The section lives in the settings the SDK keeps for the run; the binding only points at it.
  settings_ = std::shared_ptr<AdvertisingSettings>(std::shared_ptr<void>(), &*section);
  auto& locator = Brisvane::ServiceLocator();
  if (!locator.IsBound<AdvertisingSettings>()) locator.Bind<AdvertisingSettings>().FromInstance(settings_);
}

bool AdvertisingModuleInstaller::IsModuleNeedToBeInstalled() const {
  if (!settings_) {
    Brisvane::Logger().LogInfo("[Advertising] no advertising section in the SDK settings; module skipped");
    return false;
  }
  return coreSettings().IsAdvertisingEnabled;
}

void AdvertisingModuleInstaller::InstallModule() {
  ServiceLocator().Bind<IAdvertisingManager>().AsSingleton<AdvertisingManager>();
}

engine::Routine AdvertisingModuleInstaller::Initialize() {
  // Run gets a shared owner by value, so the installer outlives every suspension of the coroutine.
  return Run(std::static_pointer_cast<AdvertisingModuleInstaller>(shared_from_this()));
}

engine::Routine AdvertisingModuleInstaller::Run(std::shared_ptr<AdvertisingModuleInstaller> self) {
  auto& locator = self->ServiceLocator();
  // The player's tracking answer; without a tracking-authorisation service, tracking is off.
  auto att = locator.Resolve<IAttService>();
  // An existing binding wins. Both settings bindings are made before the manager starts, so they
  // are already in the locator during its start-up.
  if (!locator.IsBound<IMediationAdsSettings>())
    locator.Bind<IMediationAdsSettings>().FromInstance(std::make_shared<MediationAdsSettings>(att && att->IsTrackingEnabled()));
  if (locator.Resolve<ICrossPromoAdsManager>() && !locator.IsBound<ICrossPromoAdsSettings>())
    locator.Bind<ICrossPromoAdsSettings>().FromInstance(std::make_shared<CrossPromoAdsSettings>());
  auto manager = locator.Resolve<IAdvertisingManager>();
  if (manager) {
    engine::Routine start = manager->Initialize();
    // Everything below waits for the manager's routine to finish, so the facade doesn't exist
    // until then.
    co_await std::move(start);
  }
  auto consent = locator.Resolve<IConsentManager>();
  auto presenter = locator.ResolveInterface<IWebPresenter>();
  // Null when there is no presenter or it isn't an IWebView; the mediator accepts that.
  auto* webView = dynamic_cast<IWebView*>(presenter.get());
  if ((consent || webView) && !locator.IsBound<AdvertisingMediator>())
    locator.Bind<AdvertisingMediator>().FromInstance(std::make_shared<AdvertisingMediator>(webView, manager, consent));
  if (!locator.IsBound<BrisvaneAdvertising>()) {
    // Must come before the constructor, which takes over _instance only when it is null and would
    // otherwise reuse the cached manager.
    BrisvaneAdvertising::ResetStatics();
    locator.Bind<BrisvaneAdvertising>().FromInstance(std::make_shared<BrisvaneAdvertising>());
  }
  // Reached even when no manager was resolved.
  self->SetInitialized(true);
}

}  // namespace brisvane
