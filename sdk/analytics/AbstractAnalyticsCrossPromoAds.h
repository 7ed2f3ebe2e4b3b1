/*
 * Gives cross-promotion reporters empty defaults and a common set of property keys. A subclass
 * overrides just the notices it wants to send, and the rest are dropped silently.
 */
#pragma once
// Base of the cross-promotion reporters: every report does nothing until overridden.
#include "sdk/analytics/AnalyticsInterfaces.h"

namespace brisvane {

class AbstractAnalyticsCrossPromoAds : public IAnalyticsCrossPromoAds {
 public:
  // Keys of the cross-promotion events.
  struct Parameters {
    // These strings are the property names sent with the events, so changing one changes the data
    // of each reporter that uses it.
    static constexpr const char* Number = "num";
    static constexpr const char* Mediation = "med";
    static constexpr const char* Visible = "visible";
    static constexpr const char* Placement = "placement";
    static constexpr const char* CreativeId = "creative_id";
    static constexpr const char* Source = "source";
    static constexpr const char* Error = "error";
    static constexpr const char* Retry = "retry";
    static constexpr const char* Timeout = "timeout";
  };

  void SendAdVisibilityChanged(const ICrossPromoAdActionParams&, bool) override {}
  void SendAdClicked(const ICrossPromoAdActionParams&) override {}
  void SendAdShow(const ICrossPromoAdActionParams&) override {}
  // AbstractAnalyticsCrossPromoBannerAdsWithCounters keeps this empty version, as it does for
  // SendAdLoadingTimeout, so neither notice produces an event there.
  void SendAdImpressionReceived(const ICrossPromoAdActionParams&) override {}
  void SendAdClosed(const ICrossPromoAdActionParams&) override {}
  void SendAdPlayError(const ICrossPromoAdActionParams&) override {}
  void SendAdLoadingTimeout(const ICrossPromoAdActionParams&) override {}
};

}  // namespace brisvane
