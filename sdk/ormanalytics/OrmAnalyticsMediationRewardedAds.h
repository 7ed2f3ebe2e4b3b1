#pragma once
// Rewarded-video events of OrmAnalytics: the base's request, load, load failure, try-show, show
// failure and impression, and the destroy events. A close moves the counters on without an
// event; needed, show, fully watched and click send nothing.
#include "sdk/analytics/AbstractAnalyticsMediationRewardedAdsWithCounters.h"
#include "sdk/ormanalytics/OrmAnalyticsDestroyReports.h"

namespace brisvane {

class OrmAnalyticsMediationRewardedAds final : public OrmAnalyticsDestroyReports<AbstractAnalyticsMediationRewardedAdsWithCounters> {
 public:
  using OrmAnalyticsDestroyReports::OrmAnalyticsDestroyReports;

  void SendAdNeeded(const IMediationAdActionParams&) override {}
  void SendAdShow(const IMediationAdActionParams&) override {}
  void SendAdFullyWatched(const IMediationAdActionParams&) override {}
  void SendAdClosed(const IMediationAdActionParams&) override {
    ResetRetry();
    NextNumber();
  }
  void SendAdClicked(const IMediationAdActionParams&) override {}
};

}  // namespace brisvane
