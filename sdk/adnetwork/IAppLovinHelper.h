/*
 * Declares a helper per full-screen format, with a command to destroy and notices about loading
 * and destroying. The network module raises the notices through the Invoke methods, and callers
 * subscribe to the public events.
 */
#pragma once
// Lets other parts destroy a loaded rewarded or interstitial advertisement.
#include <memory>

#include "engine/scene/Event.h"
#include "sdk/analytics/AdActionParams.h"

namespace brisvane {

class IAppLovinAdModuleHelper {
 public:
  using Notice = engine::Event<const IMediationAdActionParams&>;
  virtual ~IAppLovinAdModuleHelper() = default;
  Notice OnAdLoaded, OnAdDestroy, OnAdDestroyFailed;
  virtual void DestroyLoadedAd() = 0;
  // Listeners get the record by reference and must copy what they want to keep.
  void InvokeOnAdLoaded(const IMediationAdActionParams& p) { OnAdLoaded.Invoke(p); }
  void InvokeOnAdDestroy(const IMediationAdActionParams& p) { OnAdDestroy.Invoke(p); }
  void InvokeOnAdDestroyFailed(const IMediationAdActionParams& p) { OnAdDestroyFailed.Invoke(p); }
};

class IAppLovinHelper {
 public:
  virtual ~IAppLovinHelper() = default;
  virtual std::shared_ptr<IAppLovinAdModuleHelper> Interstitial() = 0;
  virtual std::shared_ptr<IAppLovinAdModuleHelper> Rewarded() = 0;
};

}  // namespace brisvane
