/*
 * Mutes four banner notifications by overriding them with empty bodies, which leaves the others to
 * the base.
 */
#pragma once
// Cross-promotion banner events of OrmAnalytics: only the play error ("ad_banner_show_error_cp").
#include "sdk/analytics/AbstractAnalyticsCrossPromoBannerAdsWithCounters.h"

namespace brisvane {

class OrmAnalyticsCrossPromoBannerAds final : public AbstractAnalyticsCrossPromoBannerAdsWithCounters {
 public:
  using AbstractAnalyticsCrossPromoBannerAdsWithCounters::AbstractAnalyticsCrossPromoBannerAdsWithCounters;
  // The base's version is not called here, so any counter work it does is skipped too.
  void SendAdVisibilityChanged(const ICrossPromoAdActionParams&, bool) override {}
  void SendAdClicked(const ICrossPromoAdActionParams&) override {}
  void SendAdShow(const ICrossPromoAdActionParams&) override {}
  void SendAdClosed(const ICrossPromoAdActionParams&) override {}
};

}  // namespace brisvane
