/*
 * Reports cross-promotion banner notices as analytics events, tied together by a running show
 * number. Shows raise it; clicks and play errors repeat it, so they refer to the latest show.
 */
#include "sdk/analytics/AbstractAnalyticsCrossPromoBannerAdsWithCounters.h"

namespace brisvane {

using P = AbstractAnalyticsCrossPromoAds::Parameters;

void AbstractAnalyticsCrossPromoBannerAdsWithCounters::SendAdVisibilityChanged(const ICrossPromoAdActionParams& p, bool isVisible) {
  Send(OnVisibilityEvent(), VariantMap{{P::Visible, isVisible ? "on" : "off"}, {P::Placement, p.Placement}});
}

// After two shows a click sends num 2; a click before the first show would send 0.
void AbstractAnalyticsCrossPromoBannerAdsWithCounters::SendAdClicked(const ICrossPromoAdActionParams& p) {
  Send(OnClickedEvent(),
       VariantMap{{P::Mediation, p.MediationName}, {P::Number, number_}, {P::CreativeId, p.CreativeId}, {P::Placement, p.Placement}},
       true);
}

void AbstractAnalyticsCrossPromoBannerAdsWithCounters::SendAdShow(const ICrossPromoAdActionParams& p) {
  // Raised before the map is built, so the first show sends 1. It also rises when there is no
  // analytics object.
  ++number_;
  Send(OnShowEvent(), VariantMap{{P::Number, number_}, {P::CreativeId, p.CreativeId}, {P::Source, p.SourceType}});
}

void AbstractAnalyticsCrossPromoBannerAdsWithCounters::SendAdClosed(const ICrossPromoAdActionParams&) {
  Send(OnClosedEvent(), VariantMap{});
}

void AbstractAnalyticsCrossPromoBannerAdsWithCounters::SendAdPlayError(const ICrossPromoAdActionParams& p) {
  Send(OnPlayErrorEvent(),
       VariantMap{{P::Number, number_}, {P::CreativeId, p.CreativeId}, {P::Source, p.SourceType}, {P::Error, p.ErrorMessage}});
}

}  // namespace brisvane
