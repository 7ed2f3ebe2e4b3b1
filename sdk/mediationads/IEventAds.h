/*
 * Separates raising a notice from listening to one. The Invoke_ methods take a shared, mutable
 * record, so implementations can fill in or change fields before the matching Event passes it on.
 * Listeners get a const reference to that record and no ownership. The show contracts return
 * nothing; what became of a show is told through the notices.
 */
#pragma once
// The ad-module contracts: the notices every module raises, and one show contract per type.
#include <memory>
#include <string>

#include "engine/scene/Event.h"
#include "sdk/mediationads/AbstractMediationAdActionParams.h"

namespace brisvane {

class IEventAds {
 public:
  using Notice = engine::Event<const IMediationAdActionParams&>;
  using Params = std::shared_ptr<AbstractMediationAdActionParams>;
  virtual ~IEventAds() = default;

  // A listener that needs the record after the call must copy it.
  Notice OnImpressionDataReceive, OnAdRequested, OnAdRespond, OnAdTryShow, OnAdOpened, OnAdClosed, OnAdClick, OnAdFullyWatch, OnAdNeeded;

  virtual void Invoke_OnImpressionDataReceive(Params p) = 0;
  virtual void Invoke_OnAdRequested(Params p) = 0;
  virtual void Invoke_OnAdRespond(Params p) = 0;
  virtual void Invoke_OnAdTryShow(Params p) = 0;
  // In EventAdsImplementor this raises OnAdOpened, and Invoke_OnAdHide raises OnAdClosed, so
  // method and notice names differ for these two.
  virtual void Invoke_OnAdShow(Params p) = 0;
  virtual void Invoke_OnAdHide(Params p) = 0;
  virtual void Invoke_OnAdClick(Params p) = 0;
  virtual void Invoke_OnAdFullyWatch(Params p) = 0;
  virtual void Invoke_OnAdNeeded(Params p) = 0;
};

class IRewardedVideo {
 public:
  virtual ~IRewardedVideo() = default;
  virtual bool IsVideoAvailable() const = 0;
  virtual void ShowVideo(const std::string& placement) = 0;
};

class IInterstitial {
 public:
  virtual ~IInterstitial() = default;
  virtual bool IsInterstitialAvailable() const = 0;
  virtual void ShowInterstitial(const std::string& placement) = 0;
};

class IBanner {
 public:
  virtual ~IBanner() = default;
  virtual bool IsBannerAvailable() const = 0;
  virtual void ShowBanner(const std::string& placement) = 0;
  virtual void HideBanner() = 0;
};

class IAdsInitializer {
 public:
  virtual ~IAdsInitializer() = default;
  virtual void Initialize() = 0;
};

}  // namespace brisvane
