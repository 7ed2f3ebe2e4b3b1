/*
 * Puts a banner on one available module and keeps two states apart: the base's showing flag, set
 * when a module is asked to show, and isBannerShowing_, set when an opened banner is reported.
 * ShowBanner remembers the chosen module's record so that HideBanner addresses the same one, while
 * DestroyBanner goes to every registered module. HandleOpened and HandleClosed run the base
 * handling first, then update the banner's own state.
 */
#include "sdk/mediationads/BannerController.h"

namespace brisvane {

void BannerController::ShowBanner(const std::string& placement, AdResultCallback outcome) {
  if (!placement.empty()) SetAdvertisingPlacement(placement);
  ShowBanner(std::move(outcome));
}

void BannerController::ShowBanner(AdResultCallback outcome) {
  advertisingHideCallback = outcome;
  Brisvane::Logger().LogInfo("Banner Show is showing " + Bool(IsShowing()));
  if (!IsShowing()) {
    const auto* found = FindAvailable();
    if (!found) {
      std::weak_ptr<AdvertisingController> weak = weak_from_this();
      // The retry holds a weak pointer, so a queued show does not keep the controller alive. Its
      // callback is empty because the caller is answered NotAvailable just below; if there is
      // still nothing available, the retry queues itself again.
      ScheduleOperation([weak] {
        if (auto self = std::static_pointer_cast<BannerController>(weak.lock())) self->ShowBanner(AdResultCallback{});
      });
      if (outcome) outcome(AdActionResultType::NotAvailable);
      return;
    }
    _activeBannerServiceInfo = *found;
    SetIsShowing(true);
    found->controlledElement->ShowBanner(AdvertisingPlacement());
  }
  if (outcome) outcome(AdActionResultType::Success);
}

void BannerController::HideBanner(AdResultCallback outcome) {
  if (IsShowing() && !_activeBannerServiceInfo) {
    if (outcome) outcome(AdActionResultType::Error);
    Brisvane::Logger().LogInfo("No active banner showing");
    return;
  }
  if (IsShowing()) {
    SetIsShowing(false);
    // Copied out first, because reset() destroys the record that holds it.
    auto module = _activeBannerServiceInfo->controlledElement;
    _activeBannerServiceInfo.reset();
    module->HideBanner();
  }
  if (outcome) outcome(AdActionResultType::Success);
}

void BannerController::DestroyBanner(AdResultCallback outcome) {
  SetIsShowing(false);
  _activeBannerServiceInfo.reset();
  for (const auto& info : advertisingServiceInfos) info.controlledElement->DestroyBanner();
  if (outcome) outcome(AdActionResultType::Success);
}

void BannerController::HandleOpened(const IMediationAdActionParams& p) {
  AdvertisingController::HandleOpened(p);
  if (p.ActionResultType == AdActionResultType::Error) {
    // The base has answered the stored callback with Error already; a failed display shows nothing.
    advertisingHideCallback = nullptr;
    return;
  }
  isBannerShowing_ = true;
  if (advertisingHideCallback) {
    // Cleared before the call, so a show requested inside the callback can store a new one that is
    // not wiped afterwards.
    auto callback = std::move(advertisingHideCallback);
    advertisingHideCallback = nullptr;
    callback(p.ActionResultType);
  }
}

void BannerController::HandleClosed(const IMediationAdActionParams& p) {
  AdvertisingController::HandleClosed(p);
  isBannerShowing_ = false;
}

}  // namespace brisvane
