/*
 * Combines three reporting interfaces in one service, each with its own way to the receivers.
 * Advertisement reports are routed by the AdType in their parameters, while mediation and
 * custom-adapter reports go to a single list each. Registration must come before the reports,
 * since nothing is stored here for replay to a late receiver. The view counts live outside the
 * object and survive a restart.
 */
#pragma once
// The fan-out of mediated-advertisement reports by AdType, mediation start-up reports and
// custom-adapter reports; and the watched counters kept in the preference store.
#include <map>
#include <memory>

#include "sdk/analytics/AnalyticsInterfaces.h"
#include "sdk/analytics/Registry.h"

namespace brisvane {

// A single resolved pointer serves all three kinds of report, and adapters register through the
// same object.
class IAnalyticsMediationAdsService : public IAnalyticsMediationAds, public IAnalyticsAdMediations, public IAnalyticsAdMediationsWithCustomAdapters {
 public:
  virtual void AddAnalyticsAdMediations(std::shared_ptr<IAnalyticsAdMediations> mediations) = 0;
  // Registration holds for one type only. An object that wants both interstitials and rewarded
  // videos has to be added twice, once with each type.
  virtual void AddAnalyticsAds(std::shared_ptr<IAnalyticsMediationAds> ads, AdType adType) = 0;
  // Fully watched rewarded videos or interstitials over the life of the installation; any other
  // type logs "Counting full AdType(<type>) views not implemented" and answers 0.
  virtual int GetFullViewsCount(AdType adType) = 0;
};

class AnalyticsMediationAdsService final : public IAnalyticsMediationAdsService {
 public:
  // These keys name data already saved on devices. Changing one makes its count start again from
  // 0, as the old entry is no longer read.
  static constexpr const char* InterstitialCountKey = "Brisvane.InterstitialVideoCount";
  static constexpr const char* RewardedCountKey = "Brisvane.RewardedVideoCount";

  void AddAnalyticsAdMediations(std::shared_ptr<IAnalyticsAdMediations> mediations) override;
  void AddAnalyticsAds(std::shared_ptr<IAnalyticsMediationAds> ads, AdType adType) override;
  int GetFullViewsCount(AdType adType) override;
  // Adds to the stored count of rewarded videos or interstitials, and ignores the other types.
  // SendAdFullyWatched already adds one, so a caller must not add the same view again.
  void IncreaseFullViewsCount(AdType adType, int by);
  int InterstitialWatchedCount() const;
  int RewardedVideoWatchedCount() const;

  // Each of these forwarders has to name the interface method that it overrides. All the member
  // pointers have the same type, so a wrong name would compile and send a different report.
  void SendAdTryDestroy(const IMediationAdActionParams& p) override { ForType(p, &IAnalyticsMediationAds::SendAdTryDestroy); }
  void SendAdDestroy(const IMediationAdActionParams& p) override { ForType(p, &IAnalyticsMediationAds::SendAdDestroy); }
  void SendAdDestroyFailed(const IMediationAdActionParams& p) override { ForType(p, &IAnalyticsMediationAds::SendAdDestroyFailed); }
  void SendAdRequested(const IMediationAdActionParams& p) override { ForType(p, &IAnalyticsMediationAds::SendAdRequested); }
  void SendAdLoaded(const IMediationAdActionParams& p) override { ForType(p, &IAnalyticsMediationAds::SendAdLoaded); }
  void SendAdLoadFailed(const IMediationAdActionParams& p) override { ForType(p, &IAnalyticsMediationAds::SendAdLoadFailed); }
  void SendAdTryShow(const IMediationAdActionParams& p) override { ForType(p, &IAnalyticsMediationAds::SendAdTryShow); }
  void SendAdShowFailed(const IMediationAdActionParams& p) override { ForType(p, &IAnalyticsMediationAds::SendAdShowFailed); }
  void SendAdNeeded(const IMediationAdActionParams& p) override { ForType(p, &IAnalyticsMediationAds::SendAdNeeded); }
  void SendAdShow(const IMediationAdActionParams& p) override { ForType(p, &IAnalyticsMediationAds::SendAdShow); }
  // Counts the advertisement first, so a reporter reading the count sees it.
  void SendAdFullyWatched(const IMediationAdActionParams& p) override;
  void SendAdClosed(const IMediationAdActionParams& p) override { ForType(p, &IAnalyticsMediationAds::SendAdClosed); }
  void SendAdClicked(const IMediationAdActionParams& p) override { ForType(p, &IAnalyticsMediationAds::SendAdClicked); }
  // Only forwards: an impression does not touch the watched counters.
  void SendAdImpressionReceived(const IMediationAdActionParams& p) override {
    ForType(p, &IAnalyticsMediationAds::SendAdImpressionReceived);
  }

  void SendMediationInit(const std::string& m, const std::string& v) override;
  void SendMediationInitSuccess(const std::string& m, const std::string& v) override;
  void SendMediationInitFail(const std::string& m, const std::string& v) override;

  void SendCustomAdapterAdRequestStart(const ICustomAdapterRequestAdData& d) override;
  void SendCustomAdapterAdRequestSuccess(const ICustomAdapterRequestAdData& d) override;
  void SendCustomAdapterAdRequestFail(const ICustomAdapterRequestAdData& d) override;
  void SendCustomAdapterAdRequestTimeout(const ICustomAdapterRequestAdData& d) override;

 private:
  // Taking the method as a pointer keeps the lookup by type in one place for all the advertisement
  // reports. The parameter object is used twice, first for its AdType and then as the argument for
  // each receiver.
  void ForType(const IMediationAdActionParams& p, void (IAnalyticsMediationAds::*report)(const IMediationAdActionParams&));

  // A type has an entry only after something was registered for it, and the lookup relies on
  // absence to mean no receivers.
  std::map<AdType, Registry<IAnalyticsMediationAds>> ads_;
  Registry<IAnalyticsAdMediations> mediations_;
  // Holds those members of mediations_ that also implement the custom-adapter interface.
  Registry<IAnalyticsAdMediationsWithCustomAdapters> customAdapters_;
};

}  // namespace brisvane
