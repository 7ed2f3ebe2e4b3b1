/*
 * Lets the counting base report an ad's try-show or impression, then flushes the client so the
 * event does not wait in its buffer.
 */
#include "sdk/appmetrica/AppMetricaAnalyticsMediationAds.h"

#include "sdk/appmetrica/AppMetricaAnalyticsService.h"

namespace brisvane {

template <class Base>
void AppMetricaTryShowAndImpressionAds<Base>::SendAdTryShow(const IMediationAdActionParams& p) {
  Base::SendAdTryShow(p);
  AppMetricaUtility::ForceSendEvents();
}

template <class Base>
void AppMetricaTryShowAndImpressionAds<Base>::SendAdImpressionReceived(const IMediationAdActionParams& p) {
  Base::SendAdImpressionReceived(p);
  AppMetricaUtility::ForceSendEvents();
}

// The method bodies live in this source file, so each base in use needs an instantiation here;
// without it, users of the header fail to link.
template class AppMetricaTryShowAndImpressionAds<AbstractAnalyticsMediationInterAdsWithCounters>;
template class AppMetricaTryShowAndImpressionAds<AbstractAnalyticsMediationRewardedAdsWithCounters>;

}  // namespace brisvane
