#pragma once
// Counting reporter of cross-promotion ingameads advertisements: Number (from 0) rises with every show.
#include <memory>

#include "sdk/analytics/AbstractAnalyticsCrossPromoAds.h"
#include "sdk/analytics/IAnalytics.h"

namespace brisvane {

class AbstractAnalyticsCrossPromoInGameAdsWithCounters : public AbstractAnalyticsCrossPromoAds {
 public:
  explicit AbstractAnalyticsCrossPromoInGameAdsWithCounters(std::shared_ptr<IAnalytics> analytics) : analytics(std::move(analytics)) {}

  virtual std::string OnVisibilityEvent() const { return "ad_ingameads_visible"; }
  virtual std::string OnShowEvent() const { return "ad_ingameads_show_cp"; }
  virtual std::string OnClickedEvent() const { return "ad_ingameads_click"; }
  virtual std::string OnTimeoutEvent() const { return "ad_ingameads_timeout_cp"; }
  virtual std::string OnPlayErrorEvent() const { return "ad_ingameads_show_error_cp"; }

  // {"visible": "on" or "off", placement}.
  void SendAdVisibilityChanged(const ICrossPromoAdActionParams& p, bool isVisible) override;
  // {num, creative_id, placement}, forced; the current number, not raised.
  void SendAdClicked(const ICrossPromoAdActionParams& p) override;
  // Number + 1, then {num, creative_id, source}.
  void SendAdShow(const ICrossPromoAdActionParams& p) override;

  // {num, creative_id, source, error}.
  void SendAdPlayError(const ICrossPromoAdActionParams& p) override;
  // Number + 1, then {num, creative_id, source, retry, timeout}.
  void SendAdLoadingTimeout(const ICrossPromoAdActionParams& p) override;

  int Number() const { return number_; }

 protected:
  std::shared_ptr<IAnalytics> analytics;

 private:
  void Send(const std::string& eventName, const VariantMap& properties, bool force = false) {
    if (analytics) analytics->SendEvent(eventName, properties, force);
  }
  int number_ = 0;
};

}  // namespace brisvane
