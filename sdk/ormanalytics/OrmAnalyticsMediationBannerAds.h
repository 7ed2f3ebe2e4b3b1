#pragma once
// Banner events of OrmAnalytics: request, load failure and impression only. A load moves the
// counters on (Retry 0, Number + 1) without an event; show, close and click send nothing.
#include "sdk/analytics/AbstractAnalyticsMediationBannerAdsWithCounters.h"

namespace brisvane {

class OrmAnalyticsMediationBannerAds final : public AbstractAnalyticsMediationBannerAdsWithCounters {
 public:
  using AbstractAnalyticsMediationBannerAdsWithCounters::AbstractAnalyticsMediationBannerAdsWithCounters;

  void SendAdLoaded(const IMediationAdActionParams&) override {
    ResetRetry();
    NextNumber();
  }
  void SendAdShow(const IMediationAdActionParams&) override {}
  void SendAdClosed(const IMediationAdActionParams&) override {}
  void SendAdClicked(const IMediationAdActionParams&) override {}
};

}  // namespace brisvane
