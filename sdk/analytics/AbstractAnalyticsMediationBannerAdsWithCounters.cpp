/*
 * Turns banner notices into analytics events. Each method builds its parameters and hands them to
 * the inherited Send; show and close share one visibility event that differs in a single value. A
 * successful load also moves on the Retry and Number counters.
 */
#include "sdk/analytics/AbstractAnalyticsMediationBannerAdsWithCounters.h"

namespace brisvane {

void AbstractAnalyticsMediationBannerAdsWithCounters::SendAdRequested(const IMediationAdActionParams& p) {
  Send(RequestedEventName(), CreateParameters(p, false, true, false));
}

void AbstractAnalyticsMediationBannerAdsWithCounters::SendAdLoaded(const IMediationAdActionParams& p) {
  // Number and Retry are read into the map before the two calls below change them, so the event
  // carries the values of the load it reports.
  VariantMap d = CreateParameters(p, false, true, true);
  d.Set(NumberParameter(), Number());
  d.Set(RetryParameter(), Retry());
  d.Set(CreativeIdParameter(), p.CreativeId);
  Send(LoadedEventName(), d);
  ResetRetry();
  NextNumber();
}

void AbstractAnalyticsMediationBannerAdsWithCounters::SendVisibility(const IMediationAdActionParams& p, bool visible) {
  VariantMap d;
  d.Set(VisibilityParameter(), visible ? "on" : "off");
  d.Set(PlacementParameter(), p.Placement);
  Send(VisibilityEventName(), d);
}

void AbstractAnalyticsMediationBannerAdsWithCounters::SendAdShow(const IMediationAdActionParams& p) { SendVisibility(p, true); }
void AbstractAnalyticsMediationBannerAdsWithCounters::SendAdClosed(const IMediationAdActionParams& p) { SendVisibility(p, false); }

}  // namespace brisvane
