/*
 * Static front door to the advertising manager: show, hide, lock and placement calls are forwarded
 * to whatever Manager() returns. In the other direction, the constructor subscribes to the
 * manager's events and re-raises them as static events carrying just the ad type. The statics
 * _instance and _advertisingManager are shared by all of this and decide whether the manager is
 * looked up again.
 */
#include "sdk/advertising/BrisvaneAdvertising.h"

#include "sdk/core/Brisvane.h"
#include "sdk/core/Settings.h"

namespace brisvane {

BrisvaneAdvertising::BrisvaneAdvertising() {
  // The first facade becomes the instance; a later one leaves it in place. Set before Manager()
  // runs, so a cached manager is reused if there is one.
  if (!_instance) _instance = this;
  manager_ = Manager();
  if (!manager_) return;
  auto add = [&](IAdvertisingManager::AdEvent& event, std::function<void(const IAdActionParams&)> handler) {
    connections_.push_back(event.Add(std::move(handler)));
  };
  add(manager_->OnAdRespond, [](const IAdActionParams& p) {
    // Failed loads are not passed on to OnAdLoaded listeners.
    if (p.ActionResultType == AdActionResultType::Success) OnAdLoaded.Invoke(p.AdType);
  });
  add(manager_->OnAdTryShow, [](const IAdActionParams& p) { OnAdTryShow.Invoke(p.AdType); });
  add(manager_->OnAdOpened, [](const IAdActionParams& p) {
    // Any result other than Success counts as a failed show, so each opened event raises exactly
    // one of the two.
    if (p.ActionResultType == AdActionResultType::Success) OnAdOpened.Invoke(p.AdType);
    else OnAdShowFailed.Invoke(p.AdType);
  });
  add(manager_->OnAdClosed, [](const IAdActionParams& p) {
    // A skipped advertisement was still on screen, so it closes like a finished one; other results
    // raise nothing.
    if (p.ActionResultType == AdActionResultType::Success || p.ActionResultType == AdActionResultType::Skip) OnAdClosed.Invoke(p.AdType);
  });
  add(manager_->OnAdClicked, [](const IAdActionParams& p) { OnAdClicked.Invoke(p.AdType); });
  add(manager_->OnAdsFullyWatch, [](const IAdActionParams& p) {
    // Only rewarded videos earn the reward; a fully watched advertisement of another type is
    // ignored.
    if (p.AdType == AdType::RewardedVideo) OnRewardedVideoAdRewarded.Invoke();
  });
}

BrisvaneAdvertising::~BrisvaneAdvertising() {
  // The SDK run that made it is over: its listeners go with it, as on Dispose.
  if (_instance == this) Dispose();
}

// Leaves _advertisingManager set, but the null _instance makes the next Manager() call resolve it
// afresh.
void BrisvaneAdvertising::Dispose() {
  connections_.clear();
  OnAdLoaded.Clear();
  OnAdTryShow.Clear();
  OnAdOpened.Clear();
  OnAdClosed.Clear();
  OnAdClicked.Clear();
  OnAdShowFailed.Clear();
  OnRewardedVideoAdRewarded.Clear();
  _instance = nullptr;
}

// Listeners on the static events are untouched. A facade from before the reset no longer equals
// _instance, so its destructor won't clear its successor's listeners.
void BrisvaneAdvertising::ResetStatics() {
  _advertisingManager.reset();
  _instance = nullptr;
}

std::shared_ptr<IAdvertisingManager> BrisvaneAdvertising::Manager() {
  // Kept while the facade lives; looked up again before it exists (a new SDK run binds anew).
  if (!_advertisingManager || !_instance) _advertisingManager = Brisvane::ServiceLocator().Resolve<IAdvertisingManager>();
  return _advertisingManager;
}

bool BrisvaneAdvertising::IsAdAvailable(AdType type, const std::string& placement) {
  // Before the facade exists the module has not started: nothing is available yet.
  auto manager = _instance ? Manager() : nullptr;
  return manager && manager->IsAdTypeAvailable(type, placement);
}

void BrisvaneAdvertising::ShowByModule(AdType type, const std::string& placement, AdResultCallback callback) {
  auto manager = Manager();
  // In this case the callback is not called; the caller gets only the logged error.
  if (!manager) {
    Brisvane::Logger().LogError(NotInitializedMessage);
    return;
  }
  manager->TryShowAdByModule(type, placement, std::move(callback));
}

void BrisvaneAdvertising::ShowRewardVideo(const std::string& placement, AdResultCallback callback) {
  ShowByModule(AdType::RewardedVideo, placement, std::move(callback));
}

void BrisvaneAdvertising::ShowInterstitialVideo(const std::string& placement, AdResultCallback callback) {
  ShowByModule(AdType::Interstitial, placement, std::move(callback));
}

void BrisvaneAdvertising::DisplayBanner(const std::string& placement, AdResultCallback callback) {
  ShowByModule(AdType::Banner, placement, std::move(callback));
}

void BrisvaneAdvertising::HideBanner(AdResultCallback callback) {
  auto manager = Manager();
  if (!manager) {
    Brisvane::Logger().LogError(NotInitializedMessage);
    return;
  }
  manager->TryHideAdByModule(AdType::Banner, std::move(callback));
}

void BrisvaneAdvertising::LockAd(AdType type, const std::string& reason) {
  if (auto manager = Manager()) manager->LockAd(type, reason);
  else Brisvane::Logger().LogInfo(NotInitializedMessage);
}

void BrisvaneAdvertising::UnlockAd(AdType type, const std::string& reason) {
  if (auto manager = Manager()) manager->UnlockAd(type, reason);
  else Brisvane::Logger().LogInfo(NotInitializedMessage);
}

// Edits the bound settings object in place, treating the type as a bit mask. For illustration,
// with active 5 and bits 4, disabling gives 5 & ~4 = 1, and enabling again gives 1 | 4 = 5. Other
// types' bits keep their state.
void BrisvaneAdvertising::SetAdLoadingStatus(AdType type, bool enabled) {
  auto settings = Brisvane::ServiceLocator().Resolve<AdvertisingSettings>();
  if (!settings) return;
  const int bits = static_cast<int>(type);
  int active = static_cast<int>(settings->ActiveLoadingAdModules);
  active = enabled ? (active | bits) : (active & ~bits);
  settings->ActiveLoadingAdModules = static_cast<AdType>(active);
}

bool BrisvaneAdvertising::IsVideoAdsShowing() {
  auto manager = Manager();
  return manager && manager->IsFullScreenAdShowing();
}

// Returns an empty string when there is no manager, as do the two placement getters below.
std::string BrisvaneAdvertising::RewardPlacement() {
  auto manager = Manager();
  return manager ? manager->GetPlacementForAdType(AdType::RewardedVideo) : std::string();
}

std::string BrisvaneAdvertising::InterstitialPlacement() {
  auto manager = Manager();
  return manager ? manager->GetPlacementForAdType(AdType::Interstitial) : std::string();
}

std::string BrisvaneAdvertising::BannerPlacement() {
  auto manager = Manager();
  return manager ? manager->GetPlacementForAdType(AdType::Banner) : std::string();
}

void BrisvaneAdvertising::ValidateIntegration() {
  auto manager = Manager();
  auto mediation = manager ? manager->MediationAdsManager() : nullptr;
  // A missing manager and a manager without mediation end in the same logged error.
  if (!mediation) {
    Brisvane::Logger().LogError(NotInitializedMessage);
    return;
  }
  mediation->ValidateIntegration();
}

}  // namespace brisvane
