#pragma once
// The network's banner: created once at the first load, then loaded and refreshed by the SDK.
#include <memory>
#include <string>
#include <vector>

#include "clients/admediation/AdMediationSdk.h"
#include "sdk/adnetwork/AppLovinAdvertisingServiceImplementor.h"
#include "sdk/adnetwork/AppLovinMediationAdActionParams.h"
#include "sdk/mediationads/GenericAdModules.h"

namespace brisvane {

class AppLovinBannerModuleImplementor final : public GenericBannerModule<AppLovinAdvertisingServiceImplementor> {
 public:
  void InitializeModule() override;
  void ShowBanner(const std::string& placement) override;
  void HideBanner() override;
  void DestroyBanner() override;
  bool IsBannerLoaded() const { return _isBannerLoaded; }

 protected:
  void StartLoadingAd() override;
  Params NewParams() const override { return std::make_shared<AppLovinMediationAdActionParams>(); }

 private:
  static engine::Routine LoadRoutine(std::weak_ptr<AdsLoader> weak, std::string placement);
  static engine::Routine ShowRoutine(std::weak_ptr<AdsLoader> weak);
  std::shared_ptr<AppLovinMediationAdActionParams> Record(AdActionResultType result, const clients::AdInfo* info);

  std::shared_ptr<clients::AdMediationSdk> sdk_;
  std::string _adUnitId;
  std::string _bannerAdNetworkName;
  bool _isBannerLoaded = false;
  bool _isBannerSet = false;
  engine::RoutineHandle loadRoutine_, showRoutine_;
  // The custom adapters' requests of the first load; kept here so that a load restarted while they
  // run (a hide and show during the pre-bid wait) waits for them instead of losing them.
  std::vector<engine::RoutineHandle> adapterRequests_;
  std::vector<std::shared_ptr<IAppLovinCustomBannerAdapter>> CustomAdapters;
};

}  // namespace brisvane
