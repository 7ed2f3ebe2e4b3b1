#pragma once
// Base of the adapters' mediated-advertisement reporters that report watch milestones: every
// report does nothing until an adapter overrides it.
#include <memory>
#include <set>

#include "sdk/analytics/AnalyticsEventsOverrideSettings.h"
#include "sdk/analytics/AnalyticsInterfaces.h"
#include "sdk/analytics/IAnalytics.h"

namespace brisvane {

class IAnalyticsMediationAdsService;

class AbstractAnalyticsMediationAds : public IAnalyticsMediationAds {
 public:
  AbstractAnalyticsMediationAds(std::shared_ptr<IAnalyticsMediationAdsService> service, std::shared_ptr<IAnalytics> analytics)
      : mediationAdsService(std::move(service)), analytics(std::move(analytics)) {}

  void SendAdTryDestroy(const IMediationAdActionParams&) override {}
  void SendAdDestroy(const IMediationAdActionParams&) override {}
  void SendAdDestroyFailed(const IMediationAdActionParams&) override {}
  void SendAdRequested(const IMediationAdActionParams&) override {}
  void SendAdLoaded(const IMediationAdActionParams&) override {}
  void SendAdLoadFailed(const IMediationAdActionParams&) override {}
  void SendAdTryShow(const IMediationAdActionParams&) override {}
  void SendAdShowFailed(const IMediationAdActionParams&) override {}
  void SendAdNeeded(const IMediationAdActionParams&) override {}
  void SendAdShow(const IMediationAdActionParams&) override {}
  void SendAdFullyWatched(const IMediationAdActionParams&) override {}
  void SendAdClosed(const IMediationAdActionParams&) override {}
  void SendAdClicked(const IMediationAdActionParams&) override {}
  void SendAdImpressionReceived(const IMediationAdActionParams&) override {}

  // With an override set: whether it holds `value`. Without: every 5th value (0 included) up to `max`.
  static bool IsShouldNotify(int value, int max, const std::set<int>* valueOverride);
  // The module's entry of "AnalyticsEventsOverrideSettings" when the asset exists and overrides
  // every flag of the module (never for None); else null.
  static const AnalyticsEventsOverrideData* GetConstantsOverride(AnalyticsOverridableModule module);

 protected:
  // Weak: the service holds this reporter.
  std::weak_ptr<IAnalyticsMediationAdsService> mediationAdsService;
  std::shared_ptr<IAnalytics> analytics;
};

}  // namespace brisvane
