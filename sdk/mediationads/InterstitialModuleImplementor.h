#pragma once
#include "sdk/mediationads/EventAdsImplementor.h"

namespace brisvane {

// An interstitial module; its "needed" notice turns NotAvailable when nothing is ready.
class InterstitialModuleImplementor : public EventAdsImplementor, public IInterstitial {
 public:
  brisvane::AdType AdType() const override { return AdType::Interstitial; }
  void Invoke_OnAdNeeded(Params p) override {
    if (!IsInterstitialAvailable()) p->ActionResultType = AdActionResultType::NotAvailable;
    EventAdsImplementor::Invoke_OnAdNeeded(std::move(p));
  }
};

}  // namespace brisvane
