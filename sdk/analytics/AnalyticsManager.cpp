/*
 * Starts the analytics services and keeps the list of those that became available.
 * ResolveDependencies fetches the fan-out services, then Initialize runs a coroutine that gathers
 * the startable services, starts them and waits for their reports. The initialiser base calls back
 * into the two hooks below while this goes on.
 */
#include "sdk/analytics/AnalyticsManager.h"

#include "sdk/core/Brisvane.h"
#include "sdk/core/InitObserver.h"

namespace brisvane {

void AnalyticsManager::ResolveDependencies(ServiceLocator& locator) {
  locator_ = &locator;
  mediationAds_ = locator.Resolve<IAnalyticsMediationAdsService>();
  game_ = locator.Resolve<IAnalyticsGameService>();
  user_ = locator.Resolve<IAnalyticsUserService>();
  purchases_ = locator.Resolve<IAnalyticsInAppPurchasesService>();
  crossPromo_ = locator.Resolve<IAnalyticsCrossPromoAdsService>();
  health_ = locator.Resolve<IApplicationHealthAnalyticsService>();
  deepLink_ = locator.Resolve<IDeepLinkAnalyticsService>();
  remoteConfig_ = locator.Resolve<IRemoteConfigAnalyticsService>();
  if (user_) user_->Initialize();
}

engine::Routine AnalyticsManager::Initialize() {
  // Handing over a shared pointer keeps the manager alive while the coroutine is suspended. The
  // manager must therefore already be owned by a shared_ptr.
  return Run(std::static_pointer_cast<AnalyticsManager>(shared_from_this()));
}

engine::Routine AnalyticsManager::Run(std::shared_ptr<AnalyticsManager> self) {
  // Falls back to the global locator when ResolveDependencies has not run on this object.
  ServiceLocator& locator = self->locator_ ? *self->locator_ : Brisvane::ServiceLocator();
  auto settings = locator.Resolve<IAnalyticsManagerSettings>();
  std::vector<std::shared_ptr<IInitializable>> services;
  if (settings) {
    auto observer = locator.Resolve<IInitObserver>();
    for (const auto& analytics : settings->Services()) {
      auto initializable = std::dynamic_pointer_cast<IInitializable>(analytics);
      // A service that is not IInitializable has nothing to start, so it is left out of the list
      // and gets no observer.
      if (!initializable) continue;
      // Subscribing before the start lets the observer catch a service that reports at once.
      if (observer) observer->SubscribeToInitializer(*initializable, ModuleType::Analytics, analytics->ServiceName());
      services.push_back(initializable);
    }
  }
  // Without settings this still runs, with an empty list and tracking off.
  engine::Routine start = self->ServicesInitializer::Initialize(services, settings && settings->IsTrackingEnabled());
  co_await std::move(start);
  AnalyticsManager* me = self.get();
  // The start routine can end before the last service has reported, hence this second wait. The
  // raw pointer stays valid because self lives in the coroutine frame.
  engine::WaitUntil everyReport{[me] { return me->StillInitializingCount() == 0; }};
  co_await std::move(everyReport);
}

std::vector<std::shared_ptr<IAnalytics>> AnalyticsManager::AvailableAnalytics() const {
  std::vector<std::shared_ptr<IAnalytics>> out;
  for (const auto& entry : available_) out.push_back(entry.second);
  return out;
}

void AnalyticsManager::OnAvailableServicesChanged(const std::shared_ptr<IInitializable>& service, bool added) {
  const std::type_index type = DynamicTypeOf(service);
  // The old entry goes first in both cases, so a repeated success replaces it instead of adding a
  // second one. Two services of the same concrete class share one entry, and the later wins.
  std::erase_if(available_, [&](const auto& e) { return e.first == type; });
  if (!added) return;
  if (auto analytics = std::dynamic_pointer_cast<IAnalytics>(service)) available_.emplace_back(type, analytics);
}

void AnalyticsManager::BeforeInitializationCallback(InitializationStatus) {
  if (user_) user_->SendUserInfo();
}

}  // namespace brisvane
