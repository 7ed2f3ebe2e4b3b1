#pragma once
#include <memory>

#include "sdk/advertising/IAdsManager.h"
#include "sdk/advertising/IBannerController.h"
#include "sdk/advertising/IInterstitialController.h"
#include "sdk/advertising/IRewardedVideoController.h"

namespace brisvane {

// The mediation ads manager as the advertising manager sees it.
class IMediationAdsManager : public IAdsManager {
 public:
  virtual std::shared_ptr<IBannerController> BannerController() = 0;
  virtual std::shared_ptr<IInterstitialController> InterstitialController() = 0;
  virtual std::shared_ptr<IRewardedVideoController> RewardedVideoController() = 0;
  virtual void ValidateIntegration() = 0;
};

}  // namespace brisvane
