/*
 * Contract for showing, hiding and locking advertisements by type, whichever ads manager serves
 * them. Requests go in with a type and mostly a placement; results come back through the callback
 * and the events. Initialize is a routine, and its status is announced by OnInitialized.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Event.h"
#include "engine/time/Routine.h"
#include "sdk/advertising/ICrossPromoAdsManager.h"
#include "sdk/advertising/IMediationAdsManager.h"
#include "sdk/core/InitializationStatus.h"

namespace brisvane {

// Routes every advertisement request to the mediation or the cross-promotion ads manager.
class IAdvertisingManager {
 public:
  using AdEvent = engine::Event<const IAdActionParams&>;
  virtual ~IAdvertisingManager() = default;

  engine::Event<InitializationStatus> OnInitialized;
  // Unlike the events of IAdsManager, these carry only the record and not the sending manager.
  AdEvent OnAdRequest, OnAdRespond, OnAdTryShow, OnAdOpened, OnAdClosed, OnAdClicked, OnAdsFullyWatch, OnAdNeeded;
  AdEvent OnAdLoadingTimeout;  // declared for listeners; never raised

  virtual std::shared_ptr<IMediationAdsManager> MediationAdsManager() = 0;
  // CrossPromoModuleInstaller binds a manager only when the settings enable cross-promotion, so
  // check the pointer before use.
  virtual std::shared_ptr<ICrossPromoAdsManager> CrossPromoAdsManager() = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool IsFullScreenAdShowing() = 0;
  virtual bool IsBannerShowing() = 0;
  virtual engine::Routine Initialize() = 0;
  virtual bool IsAdTypeAvailable(AdType type, const std::string& placement) = 0;
  virtual std::string GetPlacementForAdType(AdType type) = 0;
  virtual void TryShowAdByModule(AdType type, const std::string& placement, AdResultCallback callback) = 0;
  virtual void TryHideAdByModule(AdType type, AdResultCallback callback) = 0;
  virtual void LockAd(AdType type, const std::string& reason) = 0;
  virtual void UnlockAd(AdType type, const std::string& reason) = 0;
};

}  // namespace brisvane
