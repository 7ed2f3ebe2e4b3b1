/*
 * Joins the mediation and the cross-promotion managers behind one interface. Initialize resolves
 * and subscribes to both, then waits for them for a limited time. Show and hide requests are
 * routed by ad type; for banners the choice also depends on whether the cross-promotion banner has
 * had its turn and whether the device is online. Locks, the wish to show a banner and the
 * availability checks meet in UpdateBannerVisibility, and SwapRoutine moves the banner from
 * cross-promotion to mediation. Events coming back from the managers are passed to analytics and,
 * for many kinds, on to this class's own listeners.
 */
#include "sdk/advertising/AdvertisingManager.h"

#include <algorithm>

#include "engine/net/Reachability.h"
#include "engine/time/Time.h"
#include "sdk/analytics/AnalyticsCrossPromoAdsService.h"
#include "sdk/analytics/AnalyticsMediationAdsService.h"
#include "sdk/core/Brisvane.h"
#include "sdk/core/IAppEventsDispatcher.h"
#include "sdk/core/IRoutineRunner.h"
#include "sdk/core/RoutinesUtility.h"
#include "sdk/core/Settings.h"
#include "sdk/core/TypeName.h"

namespace brisvane {
namespace {
bool IsOnline() { return engine::Reachability::isOnline(); }
}  // namespace

AdvertisingManager::AdvertisingManager() {
  // These keys decide what can be locked, because LockAd and UnlockAd ignore a type without an
  // entry.
  for (AdType type : {AdType::Banner, AdType::Interstitial, AdType::RewardedVideo, AdType::InGameAds}) _lockAdReasons[type] = {};
}

AdvertisingManager::~AdvertisingManager() {
  // The connections hold raw pointers to events inside the two managers. This works because the
  // members that own the managers are released only after the destructor body.
  for (auto& [event, connection] : connections_) event->Remove(connection);
}

ServiceLocator& AdvertisingManager::Locator() const { return locator_ ? *locator_ : Brisvane::ServiceLocator(); }

AdvertisingSettings* AdvertisingManager::Settings() {
  // The result is kept once found. A failed lookup is not remembered, so a binding made later is
  // still picked up, and callers have to handle null until then. The getters below follow the same
  // pattern.
  if (!settings_) settings_ = Locator().Resolve<AdvertisingSettings>();
  return settings_.get();
}

std::shared_ptr<IRoutineRunner> AdvertisingManager::Runner() {
  if (!runner_) runner_ = Locator().Resolve<IRoutineRunner>();
  return runner_;
}

std::shared_ptr<IMediationAdsManager> AdvertisingManager::MediationAdsManager() {
  if (!mediation_) mediation_ = Locator().Resolve<IMediationAdsManager>();
  return mediation_;
}

std::shared_ptr<ICrossPromoAdsManager> AdvertisingManager::CrossPromoAdsManager() {
  if (!crossPromo_) crossPromo_ = Locator().Resolve<ICrossPromoAdsManager>();
  return crossPromo_;
}

std::shared_ptr<IAnalyticsMediationAdsService> AdvertisingManager::MediationAnalytics() {
  if (!mediationAnalytics_) mediationAnalytics_ = Locator().Resolve<IAnalyticsMediationAdsService>();
  return mediationAnalytics_;
}

std::shared_ptr<IAnalyticsCrossPromoAdsService> AdvertisingManager::CrossPromoAnalytics() {
  if (!crossPromoAnalytics_) crossPromoAnalytics_ = Locator().Resolve<IAnalyticsCrossPromoAdsService>();
  return crossPromoAnalytics_;
}

// --- start-up ---

engine::Routine AdvertisingManager::Initialize() { return InitializeRoutine(shared_from_this()); }

// Takes a strong reference by value, so the manager stays alive while the coroutine is suspended.
// Mediation is started and awaited before cross-promotion, and either is skipped when its settings
// or its manager is missing.
engine::Routine AdvertisingManager::InitializeRoutine(std::shared_ptr<AdvertisingManager> self) {
  if (auto* settings = self->Settings()) settings->ActiveLoadingAdModules = settings->LoadingAdModules();
  if (!self->mediationSettings_) self->mediationSettings_ = self->Locator().Resolve<IMediationAdsSettings>();
  if (self->mediationSettings_ && self->MediationAdsManager()) {
    self->MediationAnalytics();
    // Subscribed before Initialize, so that events raised while the manager starts are not lost.
    self->SubscribeMediation();
    engine::Routine start = self->mediation_->Initialize();
    co_await std::move(start);
  }
  if (!self->crossPromoSettings_) self->crossPromoSettings_ = self->Locator().Resolve<ICrossPromoAdsSettings>();
  if (self->crossPromoSettings_ && self->CrossPromoAdsManager()) {
    self->CrossPromoAnalytics();
    self->SubscribeCrossPromo();
    engine::Routine start = self->crossPromo_->Initialize();
    co_await std::move(start);
  }
  // Bounded: a manager that never reports must not hold up the SDK's start-up.
  const float timeout = self->Settings() ? self->Settings()->AdsManagersInitializationTimeout : 15.f;
  // Lives in the coroutine frame, so its address stays valid while the wait below is suspended.
  bool timedOut = false;
  std::weak_ptr<AdvertisingManager> weak = self;
  std::function<bool()> ready = [weak] {
    auto s = weak.lock();
    if (!s) return true;
    // A manager that does not exist counts as ready; otherwise a setup with just one of them would
    // always run into the timeout.
    return (!s->mediation_ || s->mediation_->IsInitialized()) && (!s->crossPromo_ || s->crossPromo_->IsInitialized());
  };
  engine::Routine wait = RoutinesUtility::WaitUntilOrTimeout(std::move(ready), timeout, &timedOut);
  co_await std::move(wait);
  // A timeout is logged but does not change the reported status, which is Success on both paths.
  if (timedOut)
    Brisvane::Logger().LogWarning("AdvertisingManager: ads managers did not report within " + std::to_string(timeout) +
                                  " s; advertising starts without them");
  self->OnInitialized.Invoke(InitializationStatus::Success);
  self->isInitialized_ = true;
}

void AdvertisingManager::SubscribeMediation() {
  std::weak_ptr<const void> owner = weak_from_this();
  auto add = [&](IAdsManager::AdEvent& event, void (AdvertisingManager::*handler)(IAdsManager*, const IAdActionParams&)) {
    // The connection is stored with its event so that the destructor can remove it. The member
    // pointer lets one lambda serve all the handlers.
    connections_.emplace_back(&event, event.Add(owner, [this, handler](IAdsManager* s, const IAdActionParams& p) { (this->*handler)(s, p); }));
  };
  auto& m = *mediation_;
  add(m.OnAdRequest, &AdvertisingManager::OnRequest);
  add(m.OnAdRespond, &AdvertisingManager::OnRespond);
  add(m.OnAdTryShow, &AdvertisingManager::OnTryShow);
  add(m.OnAdOpened, &AdvertisingManager::OnOpened);
  add(m.OnAdClosed, &AdvertisingManager::OnClosed);
  add(m.OnAdClicked, &AdvertisingManager::OnClicked);
  add(m.OnAdNeeded, &AdvertisingManager::OnNeeded);
  add(m.OnAdImpression, &AdvertisingManager::OnImpression);
  add(m.OnAdsFullyWatch, &AdvertisingManager::OnFullyWatched);
  add(m.OnAdTryDestroy, &AdvertisingManager::OnTryDestroy);
  add(m.OnAdDestroy, &AdvertisingManager::OnDestroy);
  add(m.OnAdDestroyFailed, &AdvertisingManager::OnDestroyFailed);
}

void AdvertisingManager::SubscribeCrossPromo() {
  std::weak_ptr<const void> owner = weak_from_this();
  auto add = [&](IAdsManager::AdEvent& event, void (AdvertisingManager::*handler)(IAdsManager*, const IAdActionParams&)) {
    connections_.emplace_back(&event, event.Add(owner, [this, handler](IAdsManager* s, const IAdActionParams& p) { (this->*handler)(s, p); }));
  };
  auto& c = *crossPromo_;
  // Requests and destroy notices are not subscribed here, while the loading timeout is handled for
  // cross-promotion alone.
  add(c.OnAdRespond, &AdvertisingManager::OnRespond);
  add(c.OnAdTryShow, &AdvertisingManager::OnTryShow);
  add(c.OnAdOpened, &AdvertisingManager::OnOpened);
  add(c.OnAdClicked, &AdvertisingManager::OnClicked);
  add(c.OnAdClosed, &AdvertisingManager::OnClosed);
  add(c.OnAdNeeded, &AdvertisingManager::OnNeeded);
  add(c.OnAdImpression, &AdvertisingManager::OnImpression);
  add(c.OnAdsFullyWatch, &AdvertisingManager::OnFullyWatched);
  // Refreshed data takes the same path as an impression, so it is also counted as a show in
  // OnImpression.
  add(c.OnAdDataRefreshed, &AdvertisingManager::OnImpression);
  add(c.OnAdLoadingTimeout, &AdvertisingManager::OnLoadingTimeout);
}

// --- routing ---

bool AdvertisingManager::IsSingleType(AdType type) {
  // Other values, such as None, are rejected by the availability check.
  return type == AdType::RewardedVideo || type == AdType::Interstitial || type == AdType::Banner || type == AdType::InGameAds;
}

std::shared_ptr<IBannerController> AdvertisingManager::BannerControllerOf(IAdsManager* manager) {
  if (!manager) return nullptr;
  // Gives null both when the manager has no banner controller and when the controller is of
  // another kind, so callers need a single check.
  return std::dynamic_pointer_cast<IBannerController>(manager->GetAdsControllerForAdType(AdType::Banner));
}

IAdsManager* AdvertisingManager::BannerManager() {
  auto mediation = MediationAdsManager();
  auto crossPromo = CrossPromoAdsManager();
  // Cross-promotion goes first until its banner has been shown, and again whenever the device is
  // offline. Shown and online picks mediation; shown but offline picks cross-promotion. In both
  // cases the other manager is the fallback if the preferred one has no banner controller. The raw
  // pointer stays valid because this class holds the managers.
  if (crossPromo && !(crossPromo->WasBannerShown() && IsOnline())) {
    if (BannerControllerOf(crossPromo.get())) return crossPromo.get();
    return mediation.get();
  }
  if (mediation && BannerControllerOf(mediation.get())) return mediation.get();
  return crossPromo.get();
}

IAdsManager* AdvertisingManager::ActiveManagerFor(AdType type) {
  // The choice for banners can change between two calls, so a result should not be kept for later
  // use.
  switch (type) {
    case AdType::RewardedVideo:
    case AdType::Interstitial: return MediationAdsManager().get();
    case AdType::InGameAds: return CrossPromoAdsManager().get();
    case AdType::Banner: return BannerManager();
    default: return nullptr;
  }
}

// Asks the controllers what is up instead of reusing ActiveManagerFor, since the preferred banner
// manager may have changed after the banner was shown. Types outside the two branches give null,
// which TryHideAdByModule reports as not available.
IAdsManager* AdvertisingManager::ShowingManagerFor(AdType type) {
  auto mediation = MediationAdsManager();
  if (type == AdType::RewardedVideo || type == AdType::Interstitial) {
    if (!mediation) return nullptr;
    auto controller = mediation->GetAdsControllerForAdType(type);
    return controller && controller->IsShowing() ? mediation.get() : nullptr;
  }
  if (type == AdType::Banner) {
    // A banner handed to its module but not on screen yet (still loading) is showing too: a hide
    // then must reach the module, or the banner would appear once loaded although hidden.
    auto up = [](const std::shared_ptr<IBannerController>& banner) { return banner && (banner->IsBannerShowing() || banner->IsShowing()); };
    if (auto banner = BannerControllerOf(mediation.get()); up(banner)) return mediation.get();
    auto crossPromo = CrossPromoAdsManager();
    if (auto banner = BannerControllerOf(crossPromo.get()); up(banner)) return crossPromo.get();
  }
  return nullptr;
}

bool AdvertisingManager::IsFullScreenAdShowing() {
  auto mediation = MediationAdsManager();
  if (!mediation) return false;
  // Only the mediation controllers are asked, as ActiveManagerFor routes both full-screen types
  // there.
  auto inter = mediation->InterstitialController();
  auto rewarded = mediation->RewardedVideoController();
  return (inter && inter->IsShowing()) || (rewarded && rewarded->IsShowing());
}

bool AdvertisingManager::IsBannerShowing() {
  auto banner = BannerControllerOf(BannerManager());
  return banner && banner->IsBannerShowing();
}

bool AdvertisingManager::IsLocked(AdType type) const {
  // A single remaining reason is enough to keep the type locked.
  auto it = _lockAdReasons.find(type);
  return it != _lockAdReasons.end() && !it->second.empty();
}

bool AdvertisingManager::IsAdTypeAvailable(AdType type, const std::string& placement) {
  // A full-screen advertisement blocks every type, so a banner asking at that moment is refused as
  // well.
  if (IsFullScreenAdShowing()) return false;
  if (IsLocked(type)) return false;
  if (!IsSingleType(type)) return false;
  IAdsManager* manager = ActiveManagerFor(type);
  return manager && manager->IsAdTypeAvailable(type, placement);
}

std::string AdvertisingManager::GetPlacementForAdType(AdType type) {
  IAdsManager* manager = ActiveManagerFor(type);
  return manager ? manager->GetPlacementForAdType(type) : std::string();
}

// --- show, hide, locks ---

void AdvertisingManager::TryShowAdByModule(AdType type, const std::string& placement, AdResultCallback callback) {
  IAdsManager* manager = ActiveManagerFor(type);
  // Covers an unsupported type, a lock, a full-screen advertisement on screen and a missing
  // manager; the caller gets one NotAvailable answer for all of them.
  if (!IsAdTypeAvailable(type, placement) || !manager) {
    if (callback) callback(AdActionResultType::NotAvailable);
    return;
  }
  if (type == AdType::Banner) {
    _isNeedShowBanner = true;
    manager->TryShowAdByModule(AdType::Banner, placement, nullptr, callback);
    UpdateBannerVisibility(placement, callback);
  }
  const bool fullScreen = type == AdType::RewardedVideo || type == AdType::Interstitial;
  std::weak_ptr<AdvertisingManager> weak = weak_from_this();
  // For full-screen types the banner is locked just before the show and unlocked once the outcome
  // arrives. The same reason text must be used on both sides, or the lock would remain. The weak
  // reference allows the manager to go away in between.
  auto beforeShow = [weak, fullScreen] {
    if (auto self = weak.lock(); self && fullScreen) self->LockAd(AdType::Banner, FullScreenAdsShowingReason);
  };
  auto outcome = [weak, fullScreen, callback](AdActionResultType result) {
    if (auto self = weak.lock(); self && fullScreen) self->UnlockAd(AdType::Banner, FullScreenAdsShowingReason);
    // Called after the unlock, so the caller sees the banner state already updated.
    if (callback) callback(result);
  };
  manager->TryShowAdByModule(type, placement, beforeShow, outcome);
}

void AdvertisingManager::TryHideAdByModule(AdType type, AdResultCallback callback) {
  if (type == AdType::Banner) {
    // Clearing the wish keeps later updates from bringing the banner back, and stopping the swap
    // keeps it from showing the mediation banner after the hide.
    _isNeedShowBanner = false;
    StopSwapRoutine();
  }
  if (IAdsManager* showing = ShowingManagerFor(type)) {
    showing->TryHideAdByModule(type, callback);
    return;
  }
  if (callback) callback(AdActionResultType::NotAvailable);
}

void AdvertisingManager::LockAd(AdType type, const std::string& reason) {
  auto it = _lockAdReasons.find(type);
  if (it == _lockAdReasons.end()) return;  // only the four single types can be locked
  // Reasons are stored as often as they are given. Locking twice with the same text needs two
  // unlocks: after the first, one entry is left and the type is still locked.
  it->second.push_back(reason);
  // The new reason makes IsAdTypeAvailable false, so this update takes the hiding branch.
  if (type == AdType::Banner) UpdateBannerVisibility(BannerPlacement(), nullptr);
}

void AdvertisingManager::UnlockAd(AdType type, const std::string& reason) {
  auto it = _lockAdReasons.find(type);
  if (it == _lockAdReasons.end()) return;
  auto found = std::find(it->second.begin(), it->second.end(), reason);
  // Unlocking with an unknown reason changes nothing and triggers no banner update.
  if (found == it->second.end()) return;
  // Removes one matching entry, not all of them. The banner returns only if no other reason is
  // left and it is still wanted.
  it->second.erase(found);
  if (type == AdType::Banner) UpdateBannerVisibility(BannerPlacement(), nullptr);
}

// --- banner ---

bool AdvertisingManager::IsSwapRoutineRunning() const { return swapRoutine_.IsRunning(); }

void AdvertisingManager::StopSwapRoutine() {
  if (swapRoutine_.IsRunning())
    if (auto runner = Runner()) runner->Stop(swapRoutine_);
  // Reset even without a runner, so IsSwapRoutineRunning reports false afterwards.
  swapRoutine_ = {};
}

void AdvertisingManager::UpdateBannerVisibility(const std::string& placement, AdResultCallback callback) {
  // Needs both the stored wish and current availability. A banner that is wanted but locked is
  // therefore hidden now and can return on a later update without a new request.
  const bool show = _isNeedShowBanner && IsAdTypeAvailable(AdType::Banner, placement);
  IAdsManager* manager = BannerManager();
  auto controller = BannerControllerOf(manager);
  if (!controller) return;
  if (show) {
    // The swap is started only while cross-promotion supplies the banner and mediation exists to
    // take over. The running check prevents a second routine, which would add to the showing time
    // twice as fast.
    if (manager == CrossPromoAdsManager().get() && MediationAdsManager() && !swapRoutine_.IsRunning()) {
      if (auto runner = Runner()) swapRoutine_ = runner->Run(SwapRoutine(weak_from_this()));
    }
    Brisvane::Logger().LogInfo(TypeNameOf(DynamicTypeOf(manager)) + " show banner ");
    controller->ShowBanner(placement, callback);
  } else {
    // The swap stops first, so that it cannot show a banner during the hide. The cross-promotion
    // banner is hidden separately because the controller chosen above may be the mediation one.
    StopSwapRoutine();
    HideCrossPromoBanner(false);
    controller->HideBanner(callback);
  }
}

void AdvertisingManager::HideCrossPromoBanner(bool skipEvent) {
  auto crossPromo = CrossPromoAdsManager();
  auto banner = BannerControllerOf(crossPromo.get());
  // Returning when nothing is on screen also keeps the flag below from being set without a hide to
  // match it.
  if (!banner || !banner->IsBannerShowing()) return;
  // Set before the hide, because the closed notice that reads it in OnClosed may arrive during the
  // call.
  if (skipEvent) _skipBannerVisibilityEvent = true;
  std::weak_ptr<AdvertisingManager> weak = weak_from_this();
  crossPromo->TryHideAdByModule(AdType::Banner, [weak](AdActionResultType) {
    // Once the banner is hidden, visibility is decided anew, which can bring up the banner of
    // whichever manager is now preferred.
    if (auto self = weak.lock()) self->UpdateBannerVisibility(self->BannerPlacement(), nullptr);
  });
}

engine::Routine AdvertisingManager::SwapRoutine(std::weak_ptr<AdvertisingManager> weak) {
  // Foreground time only; counted into _firstBannerShowingTime, which is never reset.
  for (;;) {
    {
      // The strong reference is confined to this block and to the part after the frame wait, so
      // the routine does not keep the manager alive between frames.
      auto self = weak.lock();
      if (!self) co_return;
      const float limit = self->Settings() ? self->Settings()->TimeBeforeLoadMediationBannerAfterCrossPromoShow : 1.f;
      // The time carries over between runs: with a limit of 10 and a stop at 6, the next run needs
      // 4 more. Once the limit has been reached, a later run leaves the loop at once.
      if (self->_firstBannerShowingTime >= limit) break;
    }
    co_await engine::NextFrame{};
    auto self = weak.lock();
    if (!self) co_return;
    auto dispatcher = self->Locator().Resolve<IAppEventsDispatcher>();
    // Frames spent paused or without focus are waited through but not added.
    if (dispatcher && (dispatcher->IsPaused() || !dispatcher->IsFocused())) continue;
    self->_firstBannerShowingTime += engine::Time::unscaledDeltaTime();
  }
  bool wasShowing = false;
  {
    auto self = weak.lock();
    if (!self) co_return;
    // Read before SetWasBannerShown, because that flag changes which manager BannerManager
    // returns, and IsBannerShowing would then ask the mediation banner instead.
    wasShowing = self->IsBannerShowing();
    if (auto crossPromo = self->CrossPromoAdsManager()) {
      auto crossBanner = BannerControllerOf(crossPromo.get());
      auto mediationBanner = BannerControllerOf(self->MediationAdsManager().get());
      // The mediation banner takes over the placement, so the change of source keeps the same
      // position in the application.
      if (mediationBanner && crossBanner) mediationBanner->SetAdvertisingPlacement(crossBanner->AdvertisingPlacement());
      crossPromo->SetWasBannerShown(true);
    }
  }
  // While offline, BannerManager would still choose cross-promotion, so the change waits for a
  // connection. A hide request during this wait stops the routine.
  engine::WaitWhile offline{[] { return !IsOnline(); }};
  co_await std::move(offline);
  auto self = weak.lock();
  if (!self) co_return;
  // Cleared before showing, since the show can reach StopSwapRoutine, which would otherwise stop
  // the routine that is running this code.
  self->swapRoutine_ = {};
  if (wasShowing && BannerControllerOf(self->MediationAdsManager().get()))
    self->TryShowAdByModule(AdType::Banner, self->BannerPlacement(), nullptr);
}

// --- event relay ---

namespace {
// Both casts give null for the other kind of record, and the handlers use this to choose the
// analytics service.
const IMediationAdActionParams* AsMediation(const IAdActionParams& p) { return dynamic_cast<const IMediationAdActionParams*>(&p); }
const ICrossPromoAdActionParams* AsCrossPromo(const IAdActionParams& p) { return dynamic_cast<const ICrossPromoAdActionParams*>(&p); }
}  // namespace

void AdvertisingManager::OnRequest(IAdsManager*, const IAdActionParams& p) {
  // Analytics are sent before the notice is passed on, and the notice goes out even when no
  // analytics service is bound.
  if (auto* m = AsMediation(p))
    if (auto a = MediationAnalytics()) a->SendAdRequested(*m);
  OnAdRequest.Invoke(p);
}

void AdvertisingManager::OnRespond(IAdsManager*, const IAdActionParams& p) {
  if (auto* m = AsMediation(p)) {
    if (auto a = MediationAnalytics()) {
      // Just Error and Success are reported as load results; other results still reach the
      // listeners.
      if (p.ActionResultType == AdActionResultType::Error) a->SendAdLoadFailed(*m);
      else if (p.ActionResultType == AdActionResultType::Success) a->SendAdLoaded(*m);
    }
  }
  OnAdRespond.Invoke(p);
  // A banner that finishes loading may be wanted already, or may have been hidden or locked
  // meanwhile. The update covers both, showing it in the first case and hiding it in the second.
  if (p.AdType == AdType::Banner && p.ActionResultType == AdActionResultType::Success) UpdateBannerVisibility(BannerPlacement(), nullptr);
}

void AdvertisingManager::OnTryShow(IAdsManager*, const IAdActionParams& p) {
  if (auto* m = AsMediation(p))
    if (auto a = MediationAnalytics()) a->SendAdTryShow(*m);
  OnAdTryShow.Invoke(p);
}

void AdvertisingManager::OnOpened(IAdsManager* sender, const IAdActionParams& p) {
  // The cross-promotion banner makes way before the event is evaluated. Passing true marks this as
  // a change of source, so that analytics do not see it as a hide followed by a new show.
  if (sender && sender == MediationAdsManager().get()) HideCrossPromoBanner(true);
  const auto result = p.ActionResultType;
  if (auto* m = AsMediation(p)) {
    if (auto a = MediationAnalytics()) {
      // Three results count as a failed show for mediation, while for cross-promotion below only
      // Error is sent as a play error.
      if (result == AdActionResultType::Error || result == AdActionResultType::NoInternet || result == AdActionResultType::NotAvailable) {
        a->SendAdShowFailed(*m);
      } else if (result == AdActionResultType::Success) {
        // Uses up the mark set by HideCrossPromoBanner: the first successful banner opening after
        // a change of source is not sent as a show, and the next one is.
        if (p.AdType == AdType::Banner && _skipBannerVisibilityEvent) _skipBannerVisibilityEvent = false;
        else a->SendAdShow(*m);
      }
    } else if (result == AdActionResultType::Success && p.AdType == AdType::Banner) {
      // Without an analytics service the mark must still be cleared, or it would suppress a
      // visibility event later.
      _skipBannerVisibilityEvent = false;
    }
  } else if (auto* c = AsCrossPromo(p)) {
    if (auto a = CrossPromoAnalytics()) {
      if (result == AdActionResultType::Error) a->SendAdPlayError(*c);
      else if (result == AdActionResultType::Success) a->SendAdVisibilityChanged(*c, true);
    }
  }
  OnAdOpened.Invoke(p);
}

void AdvertisingManager::OnClicked(IAdsManager*, const IAdActionParams& p) {
  // A record belongs to one branch, so a click is sent to one of the two services.
  if (auto* m = AsMediation(p)) {
    if (auto a = MediationAnalytics()) a->SendAdClicked(*m);
  } else if (auto* c = AsCrossPromo(p)) {
    if (auto a = CrossPromoAnalytics()) a->SendAdClicked(*c);
  }
  OnAdClicked.Invoke(p);
}

void AdvertisingManager::OnNeeded(IAdsManager*, const IAdActionParams& p) {
  // Cross-promotion records reach this handler too, but are passed to the listeners without an
  // analytics event.
  if (auto* m = AsMediation(p))
    if (auto a = MediationAnalytics()) a->SendAdNeeded(*m);
  OnAdNeeded.Invoke(p);
}

void AdvertisingManager::OnFullyWatched(IAdsManager*, const IAdActionParams& p) {
  // As in OnNeeded, analytics are sent for mediation records alone, and the notice follows for
  // both kinds.
  if (auto* m = AsMediation(p))
    if (auto a = MediationAnalytics()) a->SendAdFullyWatched(*m);
  OnAdsFullyWatch.Invoke(p);
}

void AdvertisingManager::OnClosed(IAdsManager*, const IAdActionParams& p) {
  if (auto* m = AsMediation(p)) {
    if (auto a = MediationAnalytics()) a->SendAdClosed(*m);
  } else if (auto* c = AsCrossPromo(p)) {
    if (auto a = CrossPromoAnalytics()) {
      a->SendAdClosed(*c);
      auto crossPromo = CrossPromoAdsManager();
      // The visibility event is left out when a cross-promotion banner closes because the
      // mediation banner replaces it. The flag is only read here; OnOpened clears it. A normal
      // hide sends both the closed and the visibility event.
      const bool skip = p.AdType == AdType::Banner && crossPromo && crossPromo->WasBannerShown() && _skipBannerVisibilityEvent;
      if (!skip) a->SendAdVisibilityChanged(*c, false);
    }
  }
  OnAdClosed.Invoke(p);
}

void AdvertisingManager::OnImpression(IAdsManager*, const IAdActionParams& p) {
  if (auto* m = AsMediation(p)) {
    if (auto a = MediationAnalytics()) a->SendAdImpressionReceived(*m);
  } else if (auto* c = AsCrossPromo(p)) {
    if (auto a = CrossPromoAnalytics()) {
      // One cross-promotion impression yields two events, a show and then the impression, whereas
      // mediation sends its show from OnOpened.
      a->SendAdShow(*c);
      a->SendAdImpressionReceived(*c);
    }
  }
}

void AdvertisingManager::OnLoadingTimeout(IAdsManager*, const IAdActionParams& p) {
  // Mediation records are ignored here, matching the subscriptions, which connect this handler to
  // cross-promotion alone.
  if (auto* c = AsCrossPromo(p))
    if (auto a = CrossPromoAnalytics()) a->SendAdLoadingTimeout(*c);
}

void AdvertisingManager::OnTryDestroy(IAdsManager*, const IAdActionParams& p) {
  // The three destroy handlers act on mediation records only and do nothing without an analytics
  // service. They report the attempt first and then either the success or the failure, in the
  // order in which DestroyLoaded raises them.
  if (auto* m = AsMediation(p))
    if (auto a = MediationAnalytics()) a->SendAdTryDestroy(*m);
}

void AdvertisingManager::OnDestroy(IAdsManager*, const IAdActionParams& p) {
  if (auto* m = AsMediation(p))
    if (auto a = MediationAnalytics()) a->SendAdDestroy(*m);
}

void AdvertisingManager::OnDestroyFailed(IAdsManager*, const IAdActionParams& p) {
  if (auto* m = AsMediation(p))
    if (auto a = MediationAnalytics()) a->SendAdDestroyFailed(*m);
}

}  // namespace brisvane
