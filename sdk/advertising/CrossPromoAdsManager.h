#pragma once
// The least cross-promotion ads manager: the publisher's own sources are not part of this build,
// so it has a banner controller whose banner is available only when a source was set up
// (SetBannerSource), and no in-game advertisement. It reports with ICrossPromoAdActionParams.
#include <memory>
#include <string>

#include "sdk/advertising/IBannerController.h"
#include "sdk/advertising/ICrossPromoAdsManager.h"

namespace brisvane {

class CrossPromoAdsManager;

class CrossPromoBannerController final : public IBannerController {
 public:
  explicit CrossPromoBannerController(CrossPromoAdsManager& owner) : owner_(owner) {}
  bool IsShowing() const override { return isShowing_; }
  const std::string& AdvertisingPlacement() const override { return placement_; }
  void SetAdvertisingPlacement(const std::string& placement) override { placement_ = placement; }
  bool IsBannerShowing() const override { return isShowing_; }
  bool IsBannerAvailable() const override;
  void ShowBanner(const std::string& placement, AdResultCallback callback) override;
  void HideBanner(AdResultCallback callback) override;
  void DestroyBanner(AdResultCallback callback) override { HideBanner(std::move(callback)); }

 private:
  CrossPromoAdsManager& owner_;
  std::string placement_ = "Unknown";
  bool isShowing_ = false;
};

class CrossPromoAdsManager final : public ICrossPromoAdsManager {
 public:
  CrossPromoAdsManager();

  // A banner source of the publisher's own (name of its campaign); empty: none.
  void SetBannerSource(std::string campaignName) { bannerSource_ = std::move(campaignName); }
  const std::string& BannerSource() const { return bannerSource_; }

  bool IsInitialized() const override { return isInitialized_; }
  engine::Routine Initialize() override;
  std::shared_ptr<IAdsController> GetAdsControllerForAdType(AdType type) override;
  bool IsAdTypeEnabled(AdType type) override { return type == AdType::Banner; }
  std::string GetPlacementForAdType(AdType type) override;
  bool IsAdTypeAvailable(AdType type, const std::string& placement) override;
  void TryShowAdByModule(AdType type, const std::string& placement, std::function<void()> beforeShow, AdResultCallback outcome) override;
  void TryHideAdByModule(AdType type, AdResultCallback callback) override;
  bool WasBannerShown() const override { return wasBannerShown_; }
  void SetWasBannerShown(bool shown) override { wasBannerShown_ = shown; }

  ICrossPromoAdActionParams MakeParams(AdType type, AdActionResultType result) const;

 private:
  std::shared_ptr<CrossPromoBannerController> banner_;
  std::string bannerSource_;
  bool isInitialized_ = false;
  bool wasBannerShown_ = false;
};

}  // namespace brisvane
