#pragma once
// A banner module: one opened notice per showing (raised when both a show was asked for and the
// banner is ready), and impression notices held back until a load has answered.
#include <limits>
#include <memory>

#include "sdk/mediationads/EventAdsImplementor.h"

namespace brisvane {

class BannerModuleImplementor : public EventAdsImplementor, public IBanner {
 public:
  static constexpr float ImpressionMaxWaitingThreshold = 0.5f;  // real seconds

  brisvane::AdType AdType() const override { return AdType::Banner; }
  bool IsBannerAvailable() const override { return isBannerAvailable_; }
  void ShowBanner(const std::string& placement) override;
  void HideBanner() override;
  virtual void DestroyBanner();

  void Invoke_OnAdShow(Params p) override;
  void Invoke_OnAdHide(Params p) override;
  void Invoke_OnAdRespond(Params p) override;
  void Invoke_OnImpressionDataReceive(Params p) override;

  bool IsBannerShowInvoked() const { return _isBannerShowInvoked; }
  bool IsBannerShown() const { return _isBannerShown; }

 protected:
  bool IsAdCanBeLoaded() override { return EventAdsImplementor::IsAdCanBeLoaded() && _isBannerShowInvoked; }
  void SetIsBannerAvailable(bool available) { isBannerAvailable_ = available; }

  bool _isBannerShowInvoked = false;
  bool isBannerReadyToShow = false;
  bool _isBannerShown = false;
  double _lastSuccessfulResponseTime = std::numeric_limits<double>::lowest();

 private:
  static engine::Routine ImpressionWait(std::weak_ptr<AdsLoader> weak, Params p);

  bool isBannerAvailable_ = false;
  bool cutImpressionWait_ = false;
  bool impressionWaitPending_ = false;
};

}  // namespace brisvane
