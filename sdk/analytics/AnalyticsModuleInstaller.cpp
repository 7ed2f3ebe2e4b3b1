/*
 * Wires the analytics module into the locator and starts it. Configure registers the installer,
 * InstallModule binds the services, Initialize builds the settings and runs the manager, and
 * PostInitialize sends what depends on a finished start. The order matters, because each step
 * resolves what an earlier one has bound.
 */
#include "sdk/analytics/AnalyticsModuleInstaller.h"

#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/apptrackingtransparency/IAttService.h"
#include "sdk/analytics/AnalyticsServicesEvents.h"
#include "sdk/analytics/ApplicationHealthAnalyticsEventHandler.h"
#include "sdk/analytics/UserAnalyticsInfo.h"
#include "sdk/core/Brisvane.h"
#include "sdk/core/ServiceLocator.h"
#include "sdk/analytics/AnalyticsSettings.h"
#include "sdk/core/Settings.h"

namespace brisvane {

void AnalyticsModuleInstaller::InstallModule() {
  auto& l = ServiceLocator();
  // Singletons are needed here: receivers register on a fan-out service that other code reports
  // to. With separate instances those reports would find an empty registry.
  l.Bind<IAnalyticsUserService>().AsSingleton<AnalyticsUserService>();
  l.Bind<IAnalyticsGameService>().AsSingleton<AnalyticsGameService>();
  l.Bind<IApplicationHealthAnalyticsService>().AsSingleton<ApplicationHealthAnalyticsService>();
  l.Bind<IAnalyticsInAppPurchasesService>().AsSingleton<AnalyticsInAppPurchasesService>();
  l.Bind<IAnalyticsManager>().AsSingleton<AnalyticsManager>();
  l.Bind<IAnalyticsMediationAdsService>().AsSingleton<AnalyticsMediationAdsService>();
  l.Bind<IAnalyticsCrossPromoAdsService>().AsSingleton<AnalyticsCrossPromoAdsService>();
  l.Bind<IDeepLinkAnalyticsService>().AsSingleton<DeepLinkAnalyticsService>();
  // Bound under its own class, with no interface, so PostInitialize resolves it by that same type.
  l.Bind<AnalyticsServicesEvents>().AsSingleton<AnalyticsServicesEvents>();
  l.Bind<IRemoteConfigAnalyticsService>().AsSingleton<RemoteConfigAnalyticsService>();
  l.Bind<ApplicationHealthAnalyticsEventHandler>().AsSingleton<ApplicationHealthAnalyticsEventHandler>(false);
}

engine::Routine AnalyticsModuleInstaller::Initialize() {
  // The shared pointer keeps the installer alive until the routine has set the initialised flag.
  return Run(std::static_pointer_cast<AnalyticsModuleInstaller>(shared_from_this()));
}

engine::Routine AnalyticsModuleInstaller::Run(std::shared_ptr<AnalyticsModuleInstaller> self) {
  auto& locator = self->ServiceLocator();
  engine::GameObject* parent = nullptr;
  // Without a root object the parent stays null and the start goes on.
  if (auto root = locator.Resolve<Brisvane>(); root && root->rootObject()) {
    parent = engine::GameObject::Create("AnalyticsManager", root->rootObject()->transform());
  }
  // The player's tracking answer; without a tracking-authorisation service, tracking is off.
  auto att = locator.Resolve<IAttService>();
  const bool tracking = att && att->IsTrackingEnabled();
  const bool legacy = Brisvane::Settings().analyticsSettings->UseLegacyEventSystem;
  // The list is taken at this point, so an IAnalytics bound later is not started by this run.
  auto services = locator.ResolveMany<IAnalytics>();
  // Removing the old binding first means a repeated run works with the new tracking answer and
  // service list. The new binding must be in place before the manager starts, because its routine
  // resolves the settings.
  locator.UnBind<IAnalyticsManagerSettings>();
  locator.Bind<IAnalyticsManagerSettings>().FromInstance(std::make_shared<AnalyticsManagerSettings>(tracking, legacy, parent, services));
  if (auto manager = locator.Resolve<IAnalyticsManager>()) {
    engine::Routine start = manager->Initialize();
    co_await std::move(start);
  }
  // At least one more frame passes before the module counts as initialised, even when the manager
  // had nothing to wait for.
  co_await engine::NextFrame{};
  self->SetInitialized(true);
}

// Both objects are optional, and a missing one simply skips its step.
void AnalyticsModuleInstaller::PostInitialize() {
  if (auto events = ServiceLocator().Resolve<AnalyticsServicesEvents>()) events->SendFirebaseIdIfNeeded();
  if (auto handler = ServiceLocator().Resolve<ApplicationHealthAnalyticsEventHandler>()) handler->CheckPreviousSession();
}

void AnalyticsConfiguration::Configure() {
  auto& locator = Brisvane::ServiceLocator();
  // Bound here rather than in InstallModule, so it is already registered when the installer is
  // added.
  locator.Bind<IUserAnalyticsInfo>().AsSingleton<UserAnalyticsInfo>();
  locator.AddInstaller(std::make_shared<AnalyticsModuleInstaller>());
}

}  // namespace brisvane
