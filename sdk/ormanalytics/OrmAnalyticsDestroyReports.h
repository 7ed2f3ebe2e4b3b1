#pragma once
// The destroy events that OrmAnalytics adds to the interstitial and rewarded reporters: med,
// ad_network, num, adUnitId (when given), creative_id, revenue; the failure also errcode and
// errtext. A destroyed advertisement resets Retry.

#include "sdk/analytics/AbstractAnalyticsMediationAdsWithCounters.h"

namespace brisvane {

template <class Base>
class OrmAnalyticsDestroyReports : public Base {
 public:
  using Base::Base;

  void SendAdTryDestroy(const IMediationAdActionParams& p) override { this->Send(this->TryDestroyEventName(), Parameters(p)); }
  void SendAdDestroy(const IMediationAdActionParams& p) override {
    this->ResetRetry();
    this->Send(this->DestroyEventName(), Parameters(p));
  }
  void SendAdDestroyFailed(const IMediationAdActionParams& p) override {
    VariantMap d = Parameters(p);
    d.Set(this->ErrorCodeParameter(), p.ErrorCode);
    d.Set(this->ErrorMessageParameter(), p.ErrorMessage);
    this->Send(this->DestroyFailedEventName(), d);
  }

 private:
  VariantMap Parameters(const IMediationAdActionParams& p) const {
    VariantMap d = this->CreateParameters(p, false, true, true);
    d.Set(this->NumberParameter(), this->Number());
    if (!p.AdUnitId.empty()) d.Set(this->AdUnitIdParameter(), p.AdUnitId);
    d.Set(this->CreativeIdParameter(), p.CreativeId);
    d.Set(this->RevenueParameter(), p.Revenue);
    return d;
  }
};

}  // namespace brisvane
