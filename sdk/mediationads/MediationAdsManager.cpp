/*
 * Starts the advertising services and offers one entry point for showing, hiding and querying ads
 * by type. Run filters the services by platform, wires each controller's notices to the manager's
 * own events, hands the services to the controllers and then awaits their initialization. Reports
 * come back through OnServiceReported, which feeds analytics, while OnAvailableServicesChanged
 * keeps the map that ValidateIntegration walks. Requests are routed by AdType to controllers that
 * are resolved on first use and then cached.
 */
#include "sdk/mediationads/MediationAdsManager.h"

#include "engine/net/Reachability.h"
#include "sdk/advertising/MediationAdsSettings.h"
#include "sdk/analytics/AnalyticsMediationAdsService.h"
#include "sdk/core/Brisvane.h"
#include "sdk/core/InitObserver.h"

namespace brisvane {
namespace {
void NotImplemented(AdType type) { Brisvane::Logger().LogError(ToString(type) + " is not implemented!"); }
}  // namespace

ServiceLocator& MediationAdsManager::Locator() const { return locator_ ? *locator_ : Brisvane::ServiceLocator(); }

// A failed resolve is not cached: the next call tries again, and callers must handle null.
std::shared_ptr<BannerController> MediationAdsManager::Banner() {
  if (!banner_) banner_ = Locator().Resolve<brisvane::BannerController>();
  return banner_;
}
std::shared_ptr<InterstitialController> MediationAdsManager::Interstitial() {
  if (!interstitial_) interstitial_ = Locator().Resolve<brisvane::InterstitialController>();
  return interstitial_;
}
std::shared_ptr<RewardedVideoController> MediationAdsManager::Rewarded() {
  if (!rewarded_) rewarded_ = Locator().Resolve<brisvane::RewardedVideoController>();
  return rewarded_;
}

// shared_from_this requires the manager to be owned by a shared_ptr already. The strong pointer
// handed to Run keeps it alive while the routine is suspended.
engine::Routine MediationAdsManager::Initialize() {
  return Run(std::static_pointer_cast<MediationAdsManager>(shared_from_this()));
}

// Forwards a controller's notices to the manager's events, adding the manager as sender. The owner
// is weak, so the subscription does not extend the manager's life; the handler holds raw
// references into the manager and must not run once it is gone.
template <class C>
void MediationAdsManager::Relay(C& controller) {
  std::weak_ptr<const void> owner = std::static_pointer_cast<const void>(shared_from_this());
  auto relay = [this, &owner](typename C::Notice& from, AdEvent& to) {
    from.Add(owner, [this, &to](const IMediationAdActionParams& p) { to.Invoke(this, p); });
  };
  relay(controller.OnAdRequested, OnAdRequest);
  relay(controller.OnAdRespond, OnAdRespond);
  relay(controller.OnAdTryShow, OnAdTryShow);
  relay(controller.OnAdOpened, OnAdOpened);
  relay(controller.OnAdClosed, OnAdClosed);
  relay(controller.OnAdClick, OnAdClicked);
  relay(controller.OnAdNeeded, OnAdNeeded);
  relay(controller.OnAdsFullyWatch, OnAdsFullyWatch);
  relay(controller.OnAdImpression, OnAdImpression);
  relay(controller.OnAdTryDestroy, OnAdTryDestroy);
  relay(controller.OnAdDestroy, OnAdDestroy);
  relay(controller.OnAdDestroyFailed, OnAdDestroyFailed);
}

engine::Routine MediationAdsManager::Run(std::shared_ptr<MediationAdsManager> self) {
  self->_availableAdvertisingServices.clear();
  std::vector<std::shared_ptr<IAdvertisingService>> services;
  for (auto& service : self->Locator().ResolveMany<IAdvertisingService>())
    if (service->IsSupportedByCurrentPlatform()) services.push_back(service);
  self->analytics_ = self->Locator().Resolve<IAnalyticsMediationAdsService>();

  // Relay comes before Initialize, so notices raised while a controller initializes already reach
  // the manager's listeners.
  if (auto c = self->Rewarded()) {
    self->Relay(*c);
    c->Initialize(services);
  }
  if (auto c = self->Interstitial()) {
    self->Relay(*c);
    c->Initialize(services);
  }
  if (auto c = self->Banner()) {
    self->Relay(*c);
    c->Initialize(services);
  }

  auto observer = self->Locator().Resolve<IInitObserver>();
  std::weak_ptr<MediationAdsManager> weak = self;
  // Subscriptions are made before the services are started below, so one that reports immediately
  // is still heard.
  for (const auto& service : services) {
    Brisvane::Logger().LogInfo("MediationAdsManager: " + service->ServiceName() + " Initialization");
    if (self->analytics_) self->analytics_->SendMediationInit(service->ServiceName(), service->ServiceVersion());
    // The handler is stored in the service's own event; a strong capture would make the service
    // own itself.
    std::weak_ptr<IAdvertisingService> weakService = service;
    self->serviceConnections_[service.get()] =
        service->OnServiceInitialized.Add(std::weak_ptr<const void>(self), [weak, weakService](IInitializable*, InitializationStatus status) {
          auto s = weak.lock();
          auto svc = weakService.lock();
          if (s && svc) s->OnServiceReported(svc, status);
        });
    if (observer) observer->SubscribeToInitializer(*service, ModuleType::Advertising, service->ServiceName());
  }

  bool tracking = false;
  // Without a settings service, tracking stays off.
  if (auto settings = self->Locator().Resolve<IMediationAdsSettings>()) tracking = settings->IsTrackingEnabled();
  std::vector<std::shared_ptr<IInitializable>> initializables(services.begin(), services.end());
  // Each service's wait is bounded by CoreSettings.ServiceInitializationTimeout.
  engine::Routine start = self->ServicesInitializer::Initialize(std::move(initializables), tracking);
  co_await std::move(start);
}

// Success ends the subscription, so later reports are not counted again. A failure keeps it: if a
// service reports Failed and then Success, analytics gets both. Other statuses are ignored.
void MediationAdsManager::OnServiceReported(const std::shared_ptr<IAdvertisingService>& service, InitializationStatus status) {
  if (status == InitializationStatus::Success) {
    if (auto it = serviceConnections_.find(service.get()); it != serviceConnections_.end()) {
      service->OnServiceInitialized.Remove(it->second);
      serviceConnections_.erase(it);
    }
    if (analytics_) analytics_->SendMediationInitSuccess(service->ServiceName(), service->ServiceVersion());
  } else if (status == InitializationStatus::Failed) {
    if (analytics_) analytics_->SendMediationInitFail(service->ServiceName(), service->ServiceVersion());
  }
}

void MediationAdsManager::OnAvailableServicesChanged(const std::shared_ptr<IInitializable>& service, bool added) {
  auto advertising = std::dynamic_pointer_cast<IAdvertisingService>(service);
  if (!advertising) return;
  // typeid on a polymorphic reference gives the concrete class, so the map holds at most one entry
  // per class, and a later service of the same class replaces the earlier one.
  const auto& object = *advertising;
  const std::type_index type = typeid(object);
  if (added) _availableAdvertisingServices[type] = advertising;
  else _availableAdvertisingServices.erase(type);
}

std::shared_ptr<IAdsController> MediationAdsManager::GetAdsControllerForAdType(AdType type) {
  switch (type) {
    case AdType::RewardedVideo: return Rewarded();
    case AdType::Interstitial: return Interstitial();
    case AdType::Banner: return Banner();
    default: NotImplemented(type); return nullptr;
  }
}

std::string MediationAdsManager::GetPlacementForAdType(AdType type) {
  auto controller = GetAdsControllerForAdType(type);
  return controller ? controller->AdvertisingPlacement() : std::string();
}

// The two full-screen types also need a connection, while a banner is judged by its modules alone.
// A missing controller counts as unavailable.
bool MediationAdsManager::IsAdTypeAvailable(AdType type, const std::string& placement) {
  switch (type) {
    case AdType::RewardedVideo: {
      auto c = Rewarded();
      return engine::Reachability::isOnline() && c && c->IsRewardedVideoAvailable(placement);
    }
    case AdType::Interstitial: {
      auto c = Interstitial();
      return engine::Reachability::isOnline() && c && c->IsInterstitialAvailable(placement);
    }
    case AdType::Banner: {
      auto c = Banner();
      return c && c->IsBannerAvailable();
    }
    default: NotImplemented(type); return false;
  }
}

// For full-screen ads beforeShow runs after the checks have passed, so a refused request does not
// trigger it. An unsupported type is refused by the availability test with NotAvailable and does
// not reach the switch.
void MediationAdsManager::TryShowAdByModule(AdType type, const std::string& placement, std::function<void()> beforeShow,
                                            AdResultCallback outcome) {
  if (type != AdType::Banner) {
    // Tested apart from IsAdTypeAvailable, which also fails when offline, so that the caller gets
    // NoInternet instead of NotAvailable.
    if (!engine::Reachability::isOnline()) {
      if (outcome) outcome(AdActionResultType::NoInternet);
      return;
    }
    if (!IsAdTypeAvailable(type, placement)) {
      if (outcome) outcome(AdActionResultType::NotAvailable);
      return;
    }
  }
  switch (type) {
    case AdType::RewardedVideo:
      if (beforeShow) beforeShow();
      // Rewarded() cannot be null here: IsAdTypeAvailable returned true, which requires a resolved
      // controller, and that controller is cached.
      Rewarded()->ShowRewardedVideo(placement, std::move(outcome));
      break;
    case AdType::Interstitial:
      if (beforeShow) beforeShow();
      Interstitial()->ShowInterstitial(placement, std::move(outcome));
      break;
    case AdType::Banner:
      if (auto c = Banner()) c->SetAdvertisingPlacement(placement);
      break;
    default: NotImplemented(type); break;
  }
}

void MediationAdsManager::TryHideAdByModule(AdType type, AdResultCallback callback) {
  switch (type) {
    case AdType::RewardedVideo:
      if (auto c = Rewarded()) c->HideRewardedVideo(std::move(callback));
      break;
    case AdType::Interstitial:
      if (auto c = Interstitial()) c->HideInterstitial(std::move(callback));
      break;
    case AdType::Banner:
      // The callback is moved in the first branch alone, so it is intact for the NotAvailable
      // answer.
      if (auto c = Banner()) c->HideBanner(std::move(callback));
      else if (callback) callback(AdActionResultType::NotAvailable);
      break;
    default:
      NotImplemented(type);
      if (callback) callback(AdActionResultType::NotAvailable);
      break;
  }
}

void MediationAdsManager::ValidateIntegration() {
  // The map is empty until a service has been added through OnAvailableServicesChanged, so an
  // early call validates nothing.
  if (_availableAdvertisingServices.empty()) {
    Brisvane::Logger().LogError("Empty list of available advertising services!");
    return;
  }
  for (auto& [type, service] : _availableAdvertisingServices) {
    Brisvane::Logger().LogInfo("Start validating integration for " + service->ServiceName());
    service->ValidateIntegration();
  }
}

}  // namespace brisvane
