#pragma once
#include "sdk/advertising/IBannerController.h"
#include "sdk/mediationads/AdvertisingController.h"
#include "sdk/mediationads/BannerModuleImplementor.h"

namespace brisvane {

// The banner on the first available module. A show with nothing available is queued and runs
// again when the next service reports its start.
class BannerController final : public AdvertisingController<BannerModuleImplementor>, public IBannerController {
 public:
  bool IsBannerShowing() const override { return isBannerShowing_; }
  bool IsBannerAvailable() const override { return FindAvailable() != nullptr; }
  void ShowBanner(const std::string& placement, AdResultCallback outcome) override;
  void ShowBanner(AdResultCallback outcome);
  void HideBanner(AdResultCallback outcome) override;
  void DestroyBanner(AdResultCallback outcome) override;

 protected:
  bool IsModuleAvailable(const BannerModuleImplementor& m) const override { return m.IsBannerAvailable(); }
  void HandleOpened(const IMediationAdActionParams& p) override;
  void HandleClosed(const IMediationAdActionParams& p) override;

 private:
  std::optional<AdvertisingServiceInfo<BannerModuleImplementor>> _activeBannerServiceInfo;
  bool isBannerShowing_ = false;
};

}  // namespace brisvane
