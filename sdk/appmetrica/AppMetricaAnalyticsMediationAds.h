/*
 * Narrows a full ad reporter down to two events by overriding the rest with empty bodies. One
 * template serves both ad types, because the interstitial and rewarded bases offer the same
 * methods, and the two final classes merely choose the base.
 */
#pragma once
// Interstitial and rewarded reports for AppMetrica: only the try-show and impression events of
// the counting bases, each followed by a send of the client's buffer.
#include "sdk/analytics/AbstractAnalyticsMediationInterAdsWithCounters.h"
#include "sdk/analytics/AbstractAnalyticsMediationRewardedAdsWithCounters.h"

namespace brisvane {

// Base must have these virtual methods and a constructor taking the analytics first and the game
// service second.
template <class Base>
class AppMetricaTryShowAndImpressionAds : public Base {
 public:
  // Takes the game service first, the reverse of the base's order, so the arguments are swapped on
  // the way.
  AppMetricaTryShowAndImpressionAds(std::shared_ptr<IAnalyticsGameService> gameService, std::shared_ptr<IAnalytics> analytics)
      : Base(std::move(analytics), std::move(gameService)) {}

  void SendAdTryShow(const IMediationAdActionParams& p) override;
  void SendAdImpressionReceived(const IMediationAdActionParams& p) override;
  // From here on the base is not called at all, so any counting it does for these events is
  // skipped as well.
  void SendAdRequested(const IMediationAdActionParams&) override {}
  void SendAdLoaded(const IMediationAdActionParams&) override {}
  void SendAdLoadFailed(const IMediationAdActionParams&) override {}
  void SendAdShow(const IMediationAdActionParams&) override {}
  void SendAdShowFailed(const IMediationAdActionParams&) override {}
  void SendAdNeeded(const IMediationAdActionParams&) override {}
  void SendAdFullyWatched(const IMediationAdActionParams&) override {}
  void SendAdClosed(const IMediationAdActionParams&) override {}
  void SendAdClicked(const IMediationAdActionParams&) override {}
};

class AppMetricaAnalyticsMediationInterAds final : public AppMetricaTryShowAndImpressionAds<AbstractAnalyticsMediationInterAdsWithCounters> {
 public:
  using AppMetricaTryShowAndImpressionAds::AppMetricaTryShowAndImpressionAds;
};

class AppMetricaAnalyticsMediationRewardedAds final
    : public AppMetricaTryShowAndImpressionAds<AbstractAnalyticsMediationRewardedAdsWithCounters> {
 public:
  using AppMetricaTryShowAndImpressionAds::AppMetricaTryShowAndImpressionAds;
};

}  // namespace brisvane
