/*
 * Fans each cross-promotion notice out to the reporters registered for its advertisement type.
 * Reporters are added under an AdType, and each notice is routed by the AdType in its own
 * parameters through the private For helper. The service implements the same interface as the
 * reporters it holds, so a caller can use it like a single reporter.
 */
#pragma once
#include <map>
#include <memory>

#include "sdk/analytics/AnalyticsInterfaces.h"
#include "sdk/analytics/Registry.h"

namespace brisvane {

// Cross-promotion reports by AdType. Its mediation start-up reports do nothing.
class IAnalyticsCrossPromoAdsService : public IAnalyticsCrossPromoAds, public IAnalyticsAdMediations {
 public:
  virtual void AddAnalyticsAdMediations(std::shared_ptr<IAnalyticsAdMediations> mediations) = 0;
  virtual void AddAnalyticsCrossPromoAds(std::shared_ptr<IAnalyticsCrossPromoAds> ads, AdType adType) = 0;
};

class AnalyticsCrossPromoAdsService final : public IAnalyticsCrossPromoAdsService {
 public:
  void AddAnalyticsAdMediations(std::shared_ptr<IAnalyticsAdMediations> mediations) override { mediations_.Add(std::move(mediations), this); }
  // Indexing creates the type's registry on its first registration; later ones for the same type
  // join it.
  void AddAnalyticsCrossPromoAds(std::shared_ptr<IAnalyticsCrossPromoAds> ads, AdType adType) override { ads_[adType].Add(std::move(ads), this); }

  void SendAdVisibilityChanged(const ICrossPromoAdActionParams& p, bool isVisible) override {
    // The lambda holds the parameters and the flag by reference, so it is valid only while this
    // call runs and must not be kept for later.
    For(p, [&](IAnalyticsCrossPromoAds& a) { a.SendAdVisibilityChanged(p, isVisible); });
  }
  void SendAdClicked(const ICrossPromoAdActionParams& p) override { For(p, [&](IAnalyticsCrossPromoAds& a) { a.SendAdClicked(p); }); }
  void SendAdShow(const ICrossPromoAdActionParams& p) override { For(p, [&](IAnalyticsCrossPromoAds& a) { a.SendAdShow(p); }); }
  void SendAdImpressionReceived(const ICrossPromoAdActionParams& p) override {
    For(p, [&](IAnalyticsCrossPromoAds& a) { a.SendAdImpressionReceived(p); });
  }
  void SendAdClosed(const ICrossPromoAdActionParams& p) override { For(p, [&](IAnalyticsCrossPromoAds& a) { a.SendAdClosed(p); }); }
  void SendAdPlayError(const ICrossPromoAdActionParams& p) override { For(p, [&](IAnalyticsCrossPromoAds& a) { a.SendAdPlayError(p); }); }
  void SendAdLoadingTimeout(const ICrossPromoAdActionParams& p) override {
    For(p, [&](IAnalyticsCrossPromoAds& a) { a.SendAdLoadingTimeout(p); });
  }

  void SendMediationInit(const std::string&, const std::string&) override {}
  void SendMediationInitSuccess(const std::string&, const std::string&) override {}
  void SendMediationInitFail(const std::string&, const std::string&) override {}

 private:
  template <class F>
  void For(const ICrossPromoAdActionParams& p, F&& f) {
    // Uses find, not indexing, so a notice for a type without reporters is ignored and adds no
    // empty registry. Parameters whose AdType was left at its default are looked up under
    // AdType::None.
    auto it = ads_.find(p.AdType);
    if (it != ads_.end()) it->second.ForEach(f);
  }
  std::map<AdType, Registry<IAnalyticsCrossPromoAds>> ads_;
  Registry<IAnalyticsAdMediations> mediations_;
};

}  // namespace brisvane
