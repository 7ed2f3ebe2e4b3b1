#pragma once
// Counting reporter of rewarded video advertisements: events "ad_reward_...".
#include "sdk/analytics/AbstractAnalyticsMediationAdsWithCounters.h"

namespace brisvane {

class AbstractAnalyticsMediationRewardedAdsWithCounters : public AbstractAnalyticsMediationAdsWithCounters {
 public:
  using AbstractAnalyticsMediationAdsWithCounters::AbstractAnalyticsMediationAdsWithCounters;

  virtual std::string RequestedEventName() const { return "ad_reward_request"; }
  virtual std::string ShowRequestedEventName() const { return "ad_reward_show"; }
  virtual std::string ShowFailedEventName() const { return "ad_reward_show_error"; }
  virtual std::string ClosedEventName() const { return "ad_reward_close"; }
  virtual std::string FullyWatchedEventName() const { return "ad_reward_full"; }

  std::string LoadedEventName() const override { return "ad_reward_response"; }
  std::string LoadFailedEventName() const override { return "ad_reward_response_error"; }
  std::string ImpressionEventName() const override { return "ad_reward_ilrd"; }
  std::string ClickedEventName() const override { return "ad_reward_click"; }
  std::string NeededEventName() const override { return "ad_reward_needed"; }
  std::string TryShowEventName() const override { return "ad_reward_try_show"; }
  std::string TryDestroyEventName() const override { return "ad_reward_try_destroy"; }
  std::string DestroyEventName() const override { return "ad_reward_destroy"; }
  std::string DestroyFailedEventName() const override { return "ad_reward_destroy_error"; }
  double AdNeededEventDelaySeconds() const override { return 60.0; }

  // med, num, retry.
  void SendAdRequested(const IMediationAdActionParams& p) override { SendCountedRequested(p, RequestedEventName()); }
  // med, ad_network, num, retry, revenue, creative_id.
  void SendAdLoaded(const IMediationAdActionParams& p) override { SendCountedLoaded(p); }
  // med, ad_network, num, placement, creative_id, volume_music_value, volume_music_muted.
  void SendAdTryShow(const IMediationAdActionParams& p) override { SendCountedTryShow(p); }
  // med, ad_network, num, placement, creative_id.
  void SendAdShow(const IMediationAdActionParams& p) override { SendCountedShow(p, ShowRequestedEventName()); }
  // med, ad_network, num, placement, errcode, errtext, creative_id.
  void SendAdShowFailed(const IMediationAdActionParams& p) override { SendCountedShowFailed(p, ShowFailedEventName()); }
  // med, ad_network, num, placement, creative_id.
  void SendAdFullyWatched(const IMediationAdActionParams& p) override { SendCountedFullyWatched(p, FullyWatchedEventName()); }
  // med, ad_network, num, placement, creative_id; then Retry = 0 and Number + 1.
  void SendAdClosed(const IMediationAdActionParams& p) override { SendCountedClosed(p, ClosedEventName()); }
  // Not reported by this base.
  void SendAdTryDestroy(const IMediationAdActionParams&) override {}
  void SendAdDestroy(const IMediationAdActionParams&) override {}
  void SendAdDestroyFailed(const IMediationAdActionParams&) override {}
};

}  // namespace brisvane
