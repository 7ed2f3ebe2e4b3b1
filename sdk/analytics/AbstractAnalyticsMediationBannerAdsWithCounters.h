#pragma once
// Counting reporter of banner advertisements: events "ad_banner_...". A banner's show and close
// are visibility changes; it has no "needed", try-show, show-failed, fully-watched or destroy
// events, and its Retry and Number move on when it loads.
#include "sdk/analytics/AbstractAnalyticsMediationAdsWithCounters.h"

namespace brisvane {

class AbstractAnalyticsMediationBannerAdsWithCounters : public AbstractAnalyticsMediationAdsWithCounters {
 public:
  using AbstractAnalyticsMediationAdsWithCounters::AbstractAnalyticsMediationAdsWithCounters;

  virtual std::string VisibilityParameter() const { return "visible"; }
  virtual std::string RequestedEventName() const { return "ad_banner_request"; }
  virtual std::string VisibilityEventName() const { return "ad_banner_visible"; }

  std::string LoadedEventName() const override { return "ad_banner_response"; }
  std::string LoadFailedEventName() const override { return "ad_banner_response_error"; }
  std::string ImpressionEventName() const override { return "ad_banner_ilrd"; }
  std::string ClickedEventName() const override { return "ad_banner_click"; }
  std::string NeededEventName() const override { return ""; }
  std::string TryShowEventName() const override { return ""; }
  std::string TryDestroyEventName() const override { return ""; }
  std::string DestroyEventName() const override { return ""; }
  std::string DestroyFailedEventName() const override { return ""; }

  // med only.
  void SendAdRequested(const IMediationAdActionParams& p) override;
  // med, ad_network, num, retry, creative_id; then Retry = 0 and Number + 1.
  void SendAdLoaded(const IMediationAdActionParams& p) override;
  // {"visible": "on", placement}.
  void SendAdShow(const IMediationAdActionParams& p) override;
  // {"visible": "off", placement}.
  void SendAdClosed(const IMediationAdActionParams& p) override;
  // Not reported by this base.
  void SendAdNeeded(const IMediationAdActionParams&) override {}
  void SendAdTryShow(const IMediationAdActionParams&) override {}
  void SendAdShowFailed(const IMediationAdActionParams&) override {}
  void SendAdFullyWatched(const IMediationAdActionParams&) override {}
  void SendAdTryDestroy(const IMediationAdActionParams&) override {}
  void SendAdDestroy(const IMediationAdActionParams&) override {}
  void SendAdDestroyFailed(const IMediationAdActionParams&) override {}

 private:
  void SendVisibility(const IMediationAdActionParams& p, bool visible);
};

}  // namespace brisvane
