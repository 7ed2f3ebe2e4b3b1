/*
 * Defines what a bid adapter offers per ad format. A module asks whether the adapter has already
 * requested, and if not, runs the returned routine to its end before the SDK load.
 */
#pragma once
// Adapters that bid for an ad unit before the network module's first load.
#include <string>

#include "engine/time/Routine.h"

namespace brisvane {

class IAppLovinCustomAdapter {
 public:
  virtual ~IAppLovinCustomAdapter() = default;
  virtual bool IsInitialized() const = 0;
  virtual void Initialize() = 0;
};

// Virtual inheritance lets one adapter implement several formats with a single shared base.
class IAppLovinCustomBannerAdapter : public virtual IAppLovinCustomAdapter {
 public:
  virtual bool IsBannerRequested() const = 0;
  virtual engine::Routine RequestBannerAd(std::string adUnitId) = 0;
};

class IAppLovinCustomInterAdapter : public virtual IAppLovinCustomAdapter {
 public:
  virtual bool IsInterRequested() const = 0;
  // The unit id is passed by value, so a coroutine keeps its own copy while suspended.
  virtual engine::Routine RequestInterAd(std::string adUnitId) = 0;
};

class IAppLovinCustomRewardedAdapter : public virtual IAppLovinCustomAdapter {
 public:
  virtual bool IsRewardedRequested() const = 0;
  virtual engine::Routine RequestRewardedAd(std::string adUnitId) = 0;
};

}  // namespace brisvane
