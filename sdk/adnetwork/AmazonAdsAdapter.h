/*
 * Declares one adapter that serves banner, interstitial and rewarded requests through three
 * interfaces. The public methods return routines for the caller to run, while the private static
 * routines hold the adapter by shared pointer. An interstitial request may send two bids in turn,
 * and the time-out applies to each of them.
 */
#pragma once
// The header-bidding adapter: at most one bid per type per run, each bounded by its time-out, whose
// answer goes to the ad unit as a local extra parameter before the mediation loads it.
#include <memory>
#include <string>

#include "sdk/adnetwork/IAppLovinCustomAdapter.h"
#include "sdk/core/AdType.h"
#include "sdk/core/IResolvable.h"
#include "sdk/adnetwork/AmazonSettings.h"

namespace brisvane {

class AmazonSettings;
class IAnalyticsMediationAdsService;
class ServiceLocator;

class AmazonAdsAdapter final : public IAppLovinCustomBannerAdapter,
                               public IAppLovinCustomInterAdapter,
                               public IAppLovinCustomRewardedAdapter,
                               public IResolvable,
                               public std::enable_shared_from_this<AmazonAdsAdapter> {
 public:
  static constexpr float BannerRequestTimeout = 10.0f;
  static constexpr float InterRequestTimeout = 15.0f;
  static constexpr float RewardRequestTimeout = 15.0f;

  // Stores the address without owning it, so the locator must outlive the adapter's use of it.
  void ResolveDependencies(ServiceLocator& serviceLocator) override { locator_ = &serviceLocator; }
  bool IsInitialized() const override { return isInitialized_; }
  void Initialize() override;
  bool IsBannerRequested() const override { return isBannerRequested_; }
  bool IsInterRequested() const override { return isInterRequested_; }
  bool IsRewardedRequested() const override { return isRewardedRequested_; }
  engine::Routine RequestBannerAd(std::string adUnitId) override;
  engine::Routine RequestInterAd(std::string adUnitId) override;
  engine::Routine RequestRewardedAd(std::string adUnitId) override;

 private:
  // Picks the SDK load call. It is separate from AdType because an interstitial can be requested
  // as video or as static.
  enum class Kind { Banner, Video, StaticInterstitial };
  // Answers whether the request succeeded.
  static engine::Routine RequestRoutine(std::shared_ptr<AmazonAdsAdapter> self, AdType adType, Kind kind, std::string slot,
                                        std::string typeText, std::string adUnitId, float timeout, std::shared_ptr<bool> succeeded);
  static engine::Routine InterRoutine(std::shared_ptr<AmazonAdsAdapter> self, std::string adUnitId);
  ServiceLocator& Locator() const;

  ServiceLocator* locator_ = nullptr;
  // Null until Initialize, and possibly after it; the code that uses settings_ and analytics_
  // checks for that.
  std::shared_ptr<AmazonSettings> settings_;
  std::shared_ptr<IAnalyticsMediationAdsService> analytics_;
  bool isInitialized_ = false;
  // These three flags mean that a request was started, not that it was answered or won.
  bool isBannerRequested_ = false;
  bool isInterRequested_ = false;
  bool isRewardedRequested_ = false;
};

}  // namespace brisvane
