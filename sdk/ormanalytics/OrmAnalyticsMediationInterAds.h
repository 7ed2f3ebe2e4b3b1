#pragma once
// Interstitial events of OrmAnalytics: the base's request, load, load failure, try-show, show
// failure, needed and impression, and the destroy events. A close moves the counters on without
// an event; show and click send nothing.
#include "sdk/analytics/AbstractAnalyticsMediationInterAdsWithCounters.h"
#include "sdk/ormanalytics/OrmAnalyticsDestroyReports.h"

namespace brisvane {

class OrmAnalyticsMediationInterAds final : public OrmAnalyticsDestroyReports<AbstractAnalyticsMediationInterAdsWithCounters> {
 public:
  using OrmAnalyticsDestroyReports::OrmAnalyticsDestroyReports;

  void SendAdShow(const IMediationAdActionParams&) override {}
  void SendAdClosed(const IMediationAdActionParams&) override {
    ResetRetry();
    NextNumber();
  }
  void SendAdClicked(const IMediationAdActionParams&) override {}
};

}  // namespace brisvane
