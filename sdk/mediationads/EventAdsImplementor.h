#pragma once
// Turns a network's callbacks into the one vocabulary of notices.
#include <memory>
#include <string>

#include "sdk/mediationads/AdsLoader.h"

namespace brisvane {

class EventAdsImplementor : public AdsLoader, public IEventAds {
 public:
  Notice OnAdTryDestroy, OnAdDestroy, OnAdDestroyFailed;

  virtual std::string ServiceName() const = 0;

  // A record of the network's type with the service's name, this type, the result and the
  // cached placement (or the one given).
  Params CreateAdActionParameters(AdActionResultType result);
  Params CreateAdActionParameters(AdActionResultType result, const std::string& placement);

  void Invoke_OnImpressionDataReceive(Params p) override { OnImpressionDataReceive.Invoke(*p); }
  void Invoke_OnAdRequested(Params p) override { OnAdRequested.Invoke(*p); }
  void Invoke_OnAdRespond(Params p) override;
  void Invoke_OnAdTryShow(Params p) override;
  void Invoke_OnAdShow(Params p) override;
  void Invoke_OnAdHide(Params p) override;
  void Invoke_OnAdClick(Params p) override { OnAdClick.Invoke(*p); }
  void Invoke_OnAdFullyWatch(Params p) override;
  void Invoke_OnAdNeeded(Params p) override { OnAdNeeded.Invoke(*p); }

  bool IsFullyWatched() const { return isFullyWatched; }
  const std::string& CachedPlacement() const { return cachedPlacement; }

 protected:
  // The network's own record type; the base makes the generic one.
  virtual Params NewParams() const { return std::make_shared<AbstractMediationAdActionParams>(); }

  bool isFullyWatched = false;
  std::string cachedPlacement;
  std::string lastLoadedCreativeId;
  std::string lastLoadedAdNetwork;
};

}  // namespace brisvane
