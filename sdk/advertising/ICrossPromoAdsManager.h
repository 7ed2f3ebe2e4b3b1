#pragma once
#include "sdk/advertising/IAdsManager.h"

namespace brisvane {

// The cross-promotion ads manager (the publisher's own sources) as the advertising manager sees
// it. It answers for Banner and InGameAds only and reports with ICrossPromoAdActionParams.
class ICrossPromoAdsManager : public IAdsManager {
 public:
  AdEvent OnAdDataRefreshed, OnAdLoadingTimeout;
  // Starts false; set once by the banner swap.
  virtual bool WasBannerShown() const = 0;
  virtual void SetWasBannerShown(bool shown) = 0;
};

}  // namespace brisvane
