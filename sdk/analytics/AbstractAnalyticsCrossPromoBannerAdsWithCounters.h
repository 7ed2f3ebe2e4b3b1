#pragma once
// Counting reporter of cross-promotion banner advertisements: Number (from 0) rises with every show.
#include <memory>

#include "sdk/analytics/AbstractAnalyticsCrossPromoAds.h"
#include "sdk/analytics/IAnalytics.h"

namespace brisvane {

class AbstractAnalyticsCrossPromoBannerAdsWithCounters : public AbstractAnalyticsCrossPromoAds {
 public:
  explicit AbstractAnalyticsCrossPromoBannerAdsWithCounters(std::shared_ptr<IAnalytics> analytics) : analytics(std::move(analytics)) {}

  virtual std::string OnVisibilityEvent() const { return "ad_banner_visible"; }
  virtual std::string OnShowEvent() const { return "ad_banner_show_cp"; }
  virtual std::string OnClickedEvent() const { return "ad_banner_click"; }
  virtual std::string OnClosedEvent() const { return "ad_banner_hide_cp"; }
  virtual std::string OnPlayErrorEvent() const { return "ad_banner_show_error_cp"; }

  // {"visible": "on" or "off", placement}.
  void SendAdVisibilityChanged(const ICrossPromoAdActionParams& p, bool isVisible) override;
  // {"med", num, creative_id, placement}, forced; the current number, not raised.
  void SendAdClicked(const ICrossPromoAdActionParams& p) override;
  // Number + 1, then {num, creative_id, source}.
  void SendAdShow(const ICrossPromoAdActionParams& p) override;
  // "ad_banner_hide_cp" with no properties.
  void SendAdClosed(const ICrossPromoAdActionParams& p) override;
  // {num, creative_id, source, error}.
  void SendAdPlayError(const ICrossPromoAdActionParams& p) override;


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
