#pragma once
// An advertisement manager behind the advertising manager: the mediation ads manager (rewarded,
// interstitial, banner) or the cross-promotion ads manager (banner, in-game). Every event carries
// the sending manager and the record of the notice.
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Event.h"
#include "engine/time/Routine.h"
#include "sdk/advertising/IAdsController.h"
#include "sdk/core/AdType.h"

namespace brisvane {

class IAdsManager {
 public:
  using AdEvent = engine::Event<IAdsManager*, const IAdActionParams&>;
  virtual ~IAdsManager() = default;

  AdEvent OnAdRequest, OnAdRespond, OnAdTryShow, OnAdOpened, OnAdClosed, OnAdClicked, OnAdNeeded, OnAdsFullyWatch, OnAdImpression,
      OnAdTryDestroy, OnAdDestroy, OnAdDestroyFailed;

  virtual bool IsInitialized() const = 0;
  virtual engine::Routine Initialize() = 0;
  // Null when the manager has no controller for the type.
  virtual std::shared_ptr<IAdsController> GetAdsControllerForAdType(AdType type) = 0;
  virtual bool IsAdTypeEnabled(AdType type) = 0;
  virtual std::string GetPlacementForAdType(AdType type) = 0;
  virtual bool IsAdTypeAvailable(AdType type, const std::string& placement) = 0;
  // `beforeShow` runs right before the advertisement is shown; `outcome` once with the result.
  virtual void TryShowAdByModule(AdType type, const std::string& placement, std::function<void()> beforeShow, AdResultCallback outcome) = 0;
  virtual void TryHideAdByModule(AdType type, AdResultCallback callback) = 0;
};

}  // namespace brisvane
