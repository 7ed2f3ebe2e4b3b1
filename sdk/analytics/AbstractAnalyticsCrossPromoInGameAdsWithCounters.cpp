/*
 * Turns cross-promotion ad callbacks into analytics events that share one running counter,
 * number_. A show and a loading timeout raise it before sending, so a click or play error carries
 * the number of the latest of those two. Visibility changes carry no number. Send drops the event
 * when there is no analytics object, but the counter still moves.
 */
#include "sdk/analytics/AbstractAnalyticsCrossPromoInGameAdsWithCounters.h"

namespace brisvane {

using P = AbstractAnalyticsCrossPromoAds::Parameters;

void AbstractAnalyticsCrossPromoInGameAdsWithCounters::SendAdVisibilityChanged(const ICrossPromoAdActionParams& p, bool isVisible) {
  Send(OnVisibilityEvent(), VariantMap{{P::Visible, isVisible ? "on" : "off"}, {P::Placement, p.Placement}});
}

void AbstractAnalyticsCrossPromoInGameAdsWithCounters::SendAdClicked(const ICrossPromoAdActionParams& p) {
  // A click that arrives before any show or timeout is sent with number 0.
  Send(OnClickedEvent(), VariantMap{{P::Number, number_}, {P::CreativeId, p.CreativeId}, {P::Placement, p.Placement}}, true);
}

void AbstractAnalyticsCrossPromoInGameAdsWithCounters::SendAdShow(const ICrossPromoAdActionParams& p) {
  ++number_;
  Send(OnShowEvent(), VariantMap{{P::Number, number_}, {P::CreativeId, p.CreativeId}, {P::Source, p.SourceType}});
}

void AbstractAnalyticsCrossPromoInGameAdsWithCounters::SendAdPlayError(const ICrossPromoAdActionParams& p) {
  Send(OnPlayErrorEvent(),
       VariantMap{{P::Number, number_}, {P::CreativeId, p.CreativeId}, {P::Source, p.SourceType}, {P::Error, p.ErrorMessage}});
}

void AbstractAnalyticsCrossPromoInGameAdsWithCounters::SendAdLoadingTimeout(const ICrossPromoAdActionParams& p) {
  // A timeout uses up a number of its own: show, timeout, show are sent as 1, 2, 3.
  ++number_;
  Send(OnTimeoutEvent(), VariantMap{{P::Number, number_},
                                    {P::CreativeId, p.CreativeId},
                                    {P::Source, p.SourceType},
                                    {P::Retry, p.Retry},
                                    {P::Timeout, p.Timeout}});
}

}  // namespace brisvane
