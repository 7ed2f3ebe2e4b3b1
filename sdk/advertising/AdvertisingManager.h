/*
 * Declares the manager behind IAdvertisingManager: callers ask by AdType, and private lookups such
 * as ActiveManagerFor map that type to an IAdsManager. Construction takes no dependencies; the
 * locator arrives through ResolveDependencies, and start-up runs as a routine returned by
 * Initialize. Both ad managers share one set of On... handlers, told apart by the sender argument.
 * Lock reasons, banner flags and the swap routine's handle are state shared between calls and
 * routines.
 */
#pragma once
// The one advertising manager: rewarded videos and interstitials go to the mediation ads
// manager, in-game advertisements to the cross-promotion manager, the banner to either by the
// banner choice. Keeps lock reasons per type, hides the banner while a full-screen advertisement
// shows, swaps a cross-promotion banner for a mediation banner after a foreground time, and
// relays the managers' events with their analytics. Main thread only; owned by the locator.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/time/Routine.h"
#include "sdk/advertising/IAdvertisingManager.h"
#include "sdk/advertising/MediationAdsSettings.h"
#include "sdk/core/IResolvable.h"

namespace brisvane {

// Below, these appear only behind pointers, references and shared_ptr, so declaring them is enough
// and their headers stay out of this one.
class AdvertisingSettings;
class IAnalyticsMediationAdsService;
class IAnalyticsCrossPromoAdsService;
class IRoutineRunner;
class ServiceLocator;

// shared_from_this works only once a shared_ptr owns the object, so it can't be used in the
// constructor.
class AdvertisingManager final : public IAdvertisingManager, public IResolvable, public std::enable_shared_from_this<AdvertisingManager> {
 public:
  static constexpr const char* FullScreenAdsShowingReason = "FullScreenAdsShowing";

  AdvertisingManager();
  ~AdvertisingManager() override;

  // Only the address is stored, nothing is resolved here. The locator must outlive the manager,
  // and locator_ is null until this call.
  void ResolveDependencies(ServiceLocator& serviceLocator) override { locator_ = &serviceLocator; }

  std::shared_ptr<IMediationAdsManager> MediationAdsManager() override;
  std::shared_ptr<ICrossPromoAdsManager> CrossPromoAdsManager() override;
  bool IsInitialized() const override { return isInitialized_; }
  bool IsFullScreenAdShowing() override;
  bool IsBannerShowing() override;
  engine::Routine Initialize() override;
  bool IsAdTypeAvailable(AdType type, const std::string& placement) override;
  std::string GetPlacementForAdType(AdType type) override;
  void TryShowAdByModule(AdType type, const std::string& placement, AdResultCallback callback) override;
  void TryHideAdByModule(AdType type, AdResultCallback callback) override;
  void LockAd(AdType type, const std::string& reason) override;
  void UnlockAd(AdType type, const std::string& reason) override;

  // Inspection (tests, debug panel).
  bool IsLocked(AdType type) const;
  bool IsNeedShowBanner() const { return _isNeedShowBanner; }
  bool IsSwapRoutineRunning() const;
  float FirstBannerShowingTime() const { return _firstBannerShowingTime; }

 private:
  // Static, with the owner passed by value: the coroutine frame holds the shared_ptr, so the
  // manager stays alive until the start-up routine is done. A member coroutine would hold only a
  // bare this.
  static engine::Routine InitializeRoutine(std::shared_ptr<AdvertisingManager> self);
  // Takes a weak pointer, so a waiting swap doesn't keep the manager alive by itself. The pointer
  // has to be locked and checked again after each wait.
  static engine::Routine SwapRoutine(std::weak_ptr<AdvertisingManager> weak);

  ServiceLocator& Locator() const;
  AdvertisingSettings* Settings();
  std::shared_ptr<IRoutineRunner> Runner();
  std::shared_ptr<IAnalyticsMediationAdsService> MediationAnalytics();
  std::shared_ptr<IAnalyticsCrossPromoAdsService> CrossPromoAnalytics();

  // AdType values combine as bits (see SetAdLoadingStatus in the facade), so one value can name
  // several types at once.
  static bool IsSingleType(AdType type);
  IAdsManager* ActiveManagerFor(AdType type);
  IAdsManager* BannerManager();
  IAdsManager* ShowingManagerFor(AdType type);
  static std::shared_ptr<IBannerController> BannerControllerOf(IAdsManager* manager);
  std::string BannerPlacement() { return GetPlacementForAdType(AdType::Banner); }
  void UpdateBannerVisibility(const std::string& placement, AdResultCallback callback);
  void StopSwapRoutine();
  void HideCrossPromoBanner(bool skipEvent);
  void SubscribeMediation();
  void SubscribeCrossPromo();

  void OnRequest(IAdsManager* sender, const IAdActionParams& p);
  void OnRespond(IAdsManager* sender, const IAdActionParams& p);
  void OnTryShow(IAdsManager* sender, const IAdActionParams& p);
  void OnOpened(IAdsManager* sender, const IAdActionParams& p);
  void OnClicked(IAdsManager* sender, const IAdActionParams& p);
  void OnNeeded(IAdsManager* sender, const IAdActionParams& p);
  void OnFullyWatched(IAdsManager* sender, const IAdActionParams& p);
  void OnClosed(IAdsManager* sender, const IAdActionParams& p);
  void OnImpression(IAdsManager* sender, const IAdActionParams& p);
  void OnLoadingTimeout(IAdsManager* sender, const IAdActionParams& p);
  void OnTryDestroy(IAdsManager* sender, const IAdActionParams& p);
  void OnDestroy(IAdsManager* sender, const IAdActionParams& p);
  void OnDestroyFailed(IAdsManager* sender, const IAdActionParams& p);

  ServiceLocator* locator_ = nullptr;
  // A list per type lets reasons overlap: with the web page and the consent form both open, Banner
  // can hold DisplayWebView and DisplayCMP together.
  std::map<AdType, std::vector<std::string>> _lockAdReasons;
  bool _isNeedShowBanner = false;
  bool _skipBannerVisibilityEvent = false;
  float _firstBannerShowingTime = 0.f;
  engine::RoutineHandle swapRoutine_;
  bool isInitialized_ = false;

  std::shared_ptr<AdvertisingSettings> settings_;
  std::shared_ptr<IMediationAdsSettings> mediationSettings_;
  std::shared_ptr<ICrossPromoAdsSettings> crossPromoSettings_;
  std::shared_ptr<IRoutineRunner> runner_;
  std::shared_ptr<IMediationAdsManager> mediation_;
  std::shared_ptr<ICrossPromoAdsManager> crossPromo_;
  std::shared_ptr<IAnalyticsMediationAdsService> mediationAnalytics_;
  std::shared_ptr<IAnalyticsCrossPromoAdsService> crossPromoAnalytics_;
  // Each connection is kept beside the event it belongs to; the event pointer owns nothing.
  // Declared last, this is destroyed first, while the manager pointers above are still held.
  std::vector<std::pair<IAdsManager::AdEvent*, engine::EventConnection>> connections_;
};

}  // namespace brisvane
