/*
 * Answers banner requests from one controller that holds the showing flag and the placement.
 * Availability rests on the manager's banner source name, which the controller reads through its
 * reference to the manager. The controller raises opened and closed notices on the manager's
 * events, with records built by MakeParams. Requests to show or hide another type are answered
 * with NotAvailable.
 */
#include "sdk/advertising/CrossPromoAdsManager.h"

namespace brisvane {

bool CrossPromoBannerController::IsBannerAvailable() const { return !owner_.BannerSource().empty(); }

// An empty placement keeps the last one, at first "Unknown". Calling this while the banner shows
// updates the placement and reports Success, but raises no second OnAdOpened.
void CrossPromoBannerController::ShowBanner(const std::string& placement, AdResultCallback callback) {
  if (!placement.empty()) placement_ = placement;
  if (!IsBannerAvailable()) {
    if (callback) callback(AdActionResultType::NotAvailable);
    return;
  }
  if (!isShowing_) {
    // Set before the event, so a listener that asks the controller already sees the banner as
    // showing.
    isShowing_ = true;
    owner_.OnAdOpened.Invoke(&owner_, owner_.MakeParams(AdType::Banner, AdActionResultType::Success));
  }
  if (callback) callback(AdActionResultType::Success);
}

// Hiding a banner that is not showing still reports Success, without OnAdClosed. DestroyBanner
// ends here too.
void CrossPromoBannerController::HideBanner(AdResultCallback callback) {
  if (isShowing_) {
    isShowing_ = false;
    owner_.OnAdClosed.Invoke(&owner_, owner_.MakeParams(AdType::Banner, AdActionResultType::Success));
  }
  if (callback) callback(AdActionResultType::Success);
}

// The controller keeps a plain reference to this manager, so a shared pointer to it must not be
// used after the manager is destroyed.
CrossPromoAdsManager::CrossPromoAdsManager() : banner_(std::make_shared<CrossPromoBannerController>(*this)) {}

engine::Routine CrossPromoAdsManager::Initialize() {
  isInitialized_ = true;
  co_return;
}

std::shared_ptr<IAdsController> CrossPromoAdsManager::GetAdsControllerForAdType(AdType type) {
  return type == AdType::Banner ? banner_ : nullptr;
}

std::string CrossPromoAdsManager::GetPlacementForAdType(AdType type) {
  return type == AdType::Banner ? banner_->AdvertisingPlacement() : std::string();
}

bool CrossPromoAdsManager::IsAdTypeAvailable(AdType type, const std::string&) {
  return type == AdType::Banner && banner_->IsBannerAvailable();
}

void CrossPromoAdsManager::TryShowAdByModule(AdType type, const std::string&, std::function<void()> beforeShow, AdResultCallback outcome) {
  if (type == AdType::Banner) return;  // shown through the banner controller
  if (beforeShow) beforeShow();
  // No in-game source in this build.
  if (outcome) outcome(AdActionResultType::NotAvailable);
}

void CrossPromoAdsManager::TryHideAdByModule(AdType type, AdResultCallback callback) {
  if (type == AdType::Banner) {
    banner_->HideBanner(std::move(callback));
    return;
  }
  if (callback) callback(AdActionResultType::NotAvailable);
}

// Placement and CampaignName are the banner's whatever type is passed.
ICrossPromoAdActionParams CrossPromoAdsManager::MakeParams(AdType type, AdActionResultType result) const {
  ICrossPromoAdActionParams p;
  p.AdType = type;
  p.ActionResultType = result;
  p.Placement = banner_->AdvertisingPlacement();
  p.AdTypeName = type == AdType::Banner ? "banner" : ToString(type);
  p.CampaignName = bannerSource_;
  p.MediationName = "CrossPromo";
  return p;
}

}  // namespace brisvane
