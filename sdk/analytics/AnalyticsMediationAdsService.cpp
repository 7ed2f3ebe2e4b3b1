/*
 * Routes advertisement reports to the objects registered for that advertisement's type, and sends
 * mediation and custom-adapter reports to lists of their own. Fully watched views are also counted
 * in the preference store, with no copy in memory. Registering a mediation object fills one or two
 * lists, depending on the interfaces it implements.
 */
#include "sdk/analytics/AnalyticsMediationAdsService.h"

#include "engine/prefs/PlayerPrefs.h"
#include "sdk/core/Brisvane.h"

namespace brisvane {

void AnalyticsMediationAdsService::AddAnalyticsAdMediations(std::shared_ptr<IAnalyticsAdMediations> mediations) {
  // A null, or an object for which Add answers false, stops here and does not reach the
  // custom-adapter list either. The pointer is passed without a move because the cast below still
  // needs it.
  if (!mediations || !mediations_.Add(mediations, this)) return;
  // The cast succeeds only when the object implements the second interface as well. Both lists
  // then share ownership of the same object.
  if (auto custom = std::dynamic_pointer_cast<IAnalyticsAdMediationsWithCustomAdapters>(mediations)) customAdapters_.Add(custom, this);
}

void AnalyticsMediationAdsService::AddAnalyticsAds(std::shared_ptr<IAnalyticsMediationAds> ads, AdType adType) {
  // The index operator creates the registry on the first registration for a type.
  ads_[adType].Add(std::move(ads), this);
}

// Reads the store on each call, so the result includes an increase made just before. A missing key
// counts as 0.
int AnalyticsMediationAdsService::InterstitialWatchedCount() const { return engine::PlayerPrefs::GetInt(InterstitialCountKey, 0); }
int AnalyticsMediationAdsService::RewardedVideoWatchedCount() const { return engine::PlayerPrefs::GetInt(RewardedCountKey, 0); }

void AnalyticsMediationAdsService::IncreaseFullViewsCount(AdType adType, int by) {
  // Reads, adds and writes back: with 4 stored and by equal to 1, 5 is saved. Types other than
  // these two fall through without a count or a log line.
  if (adType == AdType::RewardedVideo) engine::PlayerPrefs::SetInt(RewardedCountKey, RewardedVideoWatchedCount() + by);
  else if (adType == AdType::Interstitial) engine::PlayerPrefs::SetInt(InterstitialCountKey, InterstitialWatchedCount() + by);
}

int AnalyticsMediationAdsService::GetFullViewsCount(AdType adType) {
  if (adType == AdType::RewardedVideo) return RewardedVideoWatchedCount();
  if (adType == AdType::Interstitial) return InterstitialWatchedCount();
  Brisvane::Logger().LogError("Counting full AdType(" + ToString(adType) + ") views not implemented");
  return 0;
}

void AnalyticsMediationAdsService::ForType(const IMediationAdActionParams& p,
                                           void (IAnalyticsMediationAds::*report)(const IMediationAdActionParams&)) {
  // Uses find because the index operator would add an empty registry for each type reported. A
  // report for a type nobody registered for is dropped quietly.
  auto it = ads_.find(p.AdType);
  if (it == ads_.end()) return;
  // Calling through the member pointer is still a virtual call, so each object's own override
  // runs.
  it->second.ForEach([&](IAnalyticsMediationAds& a) { (a.*report)(p); });
}

void AnalyticsMediationAdsService::SendAdFullyWatched(const IMediationAdActionParams& p) {
  // This runs before the lookup in ForType, so a view is counted even when no reporter is
  // registered for its type.
  IncreaseFullViewsCount(p.AdType, 1);
  ForType(p, &IAnalyticsMediationAds::SendAdFullyWatched);
}

void AnalyticsMediationAdsService::SendMediationInit(const std::string& m, const std::string& v) {
  // Mediation reports carry no AdType, so they go to the whole mediation list rather than through
  // ForType.
  mediations_.ForEach([&](IAnalyticsAdMediations& x) { x.SendMediationInit(m, v); });
}
void AnalyticsMediationAdsService::SendMediationInitSuccess(const std::string& m, const std::string& v) {
  mediations_.ForEach([&](IAnalyticsAdMediations& x) { x.SendMediationInitSuccess(m, v); });
}
void AnalyticsMediationAdsService::SendMediationInitFail(const std::string& m, const std::string& v) {
  mediations_.ForEach([&](IAnalyticsAdMediations& x) { x.SendMediationInitFail(m, v); });
}

void AnalyticsMediationAdsService::SendCustomAdapterAdRequestStart(const ICustomAdapterRequestAdData& d) {
  // This list is filled only by AddAnalyticsAdMediations, so a receiver of custom-adapter reports
  // has to be registered there.
  customAdapters_.ForEach([&](IAnalyticsAdMediationsWithCustomAdapters& x) { x.SendCustomAdapterAdRequestStart(d); });
}
void AnalyticsMediationAdsService::SendCustomAdapterAdRequestSuccess(const ICustomAdapterRequestAdData& d) {
  customAdapters_.ForEach([&](IAnalyticsAdMediationsWithCustomAdapters& x) { x.SendCustomAdapterAdRequestSuccess(d); });
}
void AnalyticsMediationAdsService::SendCustomAdapterAdRequestFail(const ICustomAdapterRequestAdData& d) {
  customAdapters_.ForEach([&](IAnalyticsAdMediationsWithCustomAdapters& x) { x.SendCustomAdapterAdRequestFail(d); });
}
void AnalyticsMediationAdsService::SendCustomAdapterAdRequestTimeout(const ICustomAdapterRequestAdData& d) {
  customAdapters_.ForEach([&](IAnalyticsAdMediationsWithCustomAdapters& x) { x.SendCustomAdapterAdRequestTimeout(d); });
}

}  // namespace brisvane
