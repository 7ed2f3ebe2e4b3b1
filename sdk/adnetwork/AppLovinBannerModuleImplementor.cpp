/*
 * Drives one banner ad unit through the mediation SDK and translates SDK events into the module's
 * own events. LoadRoutine waits for custom adapter bids and then creates the banner; the loaded
 * event sets _isBannerLoaded, which ShowRoutine polls before showing it. Both routines hold the
 * module weakly while suspended, so a waiting routine does not keep it alive. Showing may be asked
 * for before loading ends, and hiding cancels a show that is still waiting.
 */
#include "sdk/adnetwork/AppLovinBannerModuleImplementor.h"

#include "sdk/core/Brisvane.h"
#include "sdk/core/IRoutineRunner.h"
#include "sdk/core/Settings.h"
#include "sdk/adnetwork/AppLovinSdkSettings.h"
#include "sdk/adnetwork/BannerPosition.h"

namespace brisvane {

// The unchecked cast relies on the record coming from NewParams, which makes this type. info is
// null for records that have no SDK ad data, such as load errors and the show event.
std::shared_ptr<AppLovinMediationAdActionParams> AppLovinBannerModuleImplementor::Record(AdActionResultType result, const clients::AdInfo* info) {
  auto p = std::static_pointer_cast<AppLovinMediationAdActionParams>(CreateAdActionParameters(result));
  p->SetBaseParameters(info);
  return p;
}

void AppLovinBannerModuleImplementor::InitializeModule() {
  // Emptied first so that a repeated initialization does not list an adapter twice.
  CustomAdapters.clear();
  if (auto service = AdvertisingService())
    for (auto& adapter : service->CustomAdapters)
      if (auto typed = std::dynamic_pointer_cast<IAppLovinCustomBannerAdapter>(adapter)) CustomAdapters.push_back(typed);
  sdk_ = clients::AdMediationSdk::Current();
  if (sdk_) {
    std::weak_ptr<const void> owner = weak_from_this();
    sdk_->Banner.OnAdLoaded.Add(owner, [this](const std::string& unit, const clients::AdInfo& info) {
      // The SDK's banner events name their ad unit, and events of other units are ignored.
      if (unit != _adUnitId) return;
      _bannerAdNetworkName = info.NetworkName;
      _isBannerLoaded = isBannerReadyToShow = true;
      SetIsBannerAvailable(true);
      auto p = Record(AdActionResultType::Success, &info);
      p->AdNetworkName = _bannerAdNetworkName;
      Invoke_OnAdRespond(p);
    });
    // Does not touch _isBannerLoaded, so a failed refresh leaves an earlier loaded banner
    // available to show.
    sdk_->Banner.OnAdLoadFailed.Add(owner, [this](const std::string& unit, const clients::AdErrorInfo& error) {
      if (unit != _adUnitId) return;
      auto p = Record(AdActionResultType::Error, nullptr);
      p->SetError(error.Code, error.Message);
      Invoke_OnAdRespond(p);
    });
    sdk_->Banner.OnAdClicked.Add(owner, [this](const std::string& unit, const clients::AdInfo& info) {
      if (unit == _adUnitId) OnAdClick.Invoke(*Record(AdActionResultType::Success, &info));
    });
    sdk_->Banner.OnAdRevenuePaid.Add(owner, [this](const std::string& unit, const clients::AdInfo& info) {
      if (unit != _adUnitId) return;
      auto p = Record(AdActionResultType::Unknown, &info);
      p->SetImpressionParameters(info);
      Invoke_OnImpressionDataReceive(p);
    });
  }
  if (auto settings = Locator().Resolve<AppLovinSdkSettings>())
    if (const auto* module = settings->GetAdModuleSettingsForAdType(AdType::Banner)) _adUnitId = module->_androidModuleId;
  SetIsBannerAvailable(true);  // the controller may choose this module before anything loaded
}

// Asks for the banner now and leaves the actual display to ShowRoutine. The try-show event
// therefore comes first, and the show event follows once the banner is loaded.
void AppLovinBannerModuleImplementor::ShowBanner(const std::string& placement) {
  BannerModuleImplementor::ShowBanner(placement);
  isBannerReadyToShow = _isBannerLoaded;
  if (!_isBannerLoaded) LoadAd();
  Invoke_OnAdTryShow(CreateAdActionParameters(AdActionResultType::Unknown));
  if (auto runner = Runner()) {
    // Replaces a waiting routine, so repeated calls do not lead to several show events for one
    // banner.
    if (showRoutine_.IsRunning()) runner->Stop(showRoutine_);
    showRoutine_ = runner->Run(ShowRoutine(weak_from_this()));
  }
}

engine::Routine AppLovinBannerModuleImplementor::ShowRoutine(std::weak_ptr<AdsLoader> weak) {
  for (;;) {
    auto self = std::static_pointer_cast<AppLovinBannerModuleImplementor>(weak.lock());
    if (!self) co_return;
    if (self->_isBannerLoaded && self->_isBannerShowInvoked) break;
    // The strong reference is dropped before suspending; otherwise this loop would keep the module
    // alive for as long as nothing loads.
    self.reset();
    co_await engine::NextFrame{};
  }
  auto self = std::static_pointer_cast<AppLovinBannerModuleImplementor>(weak.lock());
  if (!self || !self->sdk_) co_return;
  Brisvane::Logger().LogInfo("Actually show ad ===========");
  self->sdk_->ShowBanner(self->_adUnitId);
  self->sdk_->SetBannerPlacement(self->_adUnitId, self->cachedPlacement);
  auto p = self->Record(AdActionResultType::Success, nullptr);
  p->AdNetworkName = self->_bannerAdNetworkName;
  self->Invoke_OnAdShow(p);
}

void AppLovinBannerModuleImplementor::HideBanner() {
  BannerModuleImplementor::HideBanner();
  // A show still waiting for the load is stopped, or the banner would appear after it was hidden.
  if (showRoutine_.IsRunning())
    if (auto runner = Runner()) runner->Stop(showRoutine_);
  if (sdk_) sdk_->HideBanner(_adUnitId);
  Invoke_OnAdHide(CreateAdActionParameters(AdActionResultType::Unknown));
}

void AppLovinBannerModuleImplementor::DestroyBanner() {
  BannerModuleImplementor::DestroyBanner();
  if (sdk_) sdk_->DestroyBanner(_adUnitId);
  Invoke_OnAdHide(CreateAdActionParameters(AdActionResultType::Unknown));
  _isBannerLoaded = false;
  // Lets the next LoadRoutine create the banner again; while this flag is set, that routine
  // returns at once.
  _isBannerSet = false;
}

void AppLovinBannerModuleImplementor::StartLoadingAd() {
  BannerModuleImplementor::StartLoadingAd();
  auto runner = Runner();
  if (!runner) return;
  // The stopped run may have been waiting for bids. Their handles remain in adapterRequests_, so
  // the new run can take over the wait.
  if (loadRoutine_.IsRunning()) runner->Stop(loadRoutine_);
  loadRoutine_ = runner->Run(LoadRoutine(weak_from_this(), cachedPlacement));
}

// Creates the banner after the pre-bid wait, so that the bids are attached to the ad unit before
// its first load.
engine::Routine AppLovinBannerModuleImplementor::LoadRoutine(std::weak_ptr<AdsLoader> weak, std::string placement) {
  auto self = std::static_pointer_cast<AppLovinBannerModuleImplementor>(weak.lock());
  if (!self || self->_isBannerSet) co_return;  // created once
  if (!self->CustomAdapters.empty()) {
    auto runner = self->Runner();
    // An adapter already asked is not asked again. If loading restarts 4 s into a 10 s bid, the
    // new run adds no request and waits for the remaining 6 s.
    for (auto& adapter : self->CustomAdapters)
      if (!adapter->IsBannerRequested() && runner) self->adapterRequests_.push_back(runner->Run(adapter->RequestBannerAd(self->_adUnitId)));
    // Also the requests of an earlier run of this routine that a restart stopped mid-wait.
    const auto pending = self->adapterRequests_;
    // Released for the wait, which is why the handles were copied into a local list: the member
    // may be gone before the last one finishes.
    self.reset();
    for (const auto& handle : pending) co_await handle;
    self = std::static_pointer_cast<AppLovinBannerModuleImplementor>(weak.lock());
    if (!self) co_return;
    // The bids serve the first creation; a banner created again after DestroyBanner skips this
    // block.
    self->CustomAdapters.clear();
    self->adapterRequests_.clear();
  }
  // Marked only now: a run stopped during the wait above must leave the banner to the next run.
  if (self->_isBannerSet) co_return;
  self->_isBannerSet = true;
  self->Invoke_OnAdRequested(self->CreateAdActionParameters(AdActionResultType::Unknown));
  if (!self->sdk_) co_return;
  auto settings = self->Locator().Resolve<AppLovinSdkSettings>();
  // Without settings the banner goes to the bottom centre and its background colour is not set.
  const int position = settings ? static_cast<int>(settings->_appLovinBannerPosition) : static_cast<int>(BannerPosition::BottomCenter);
  self->sdk_->CreateBanner(self->_adUnitId, position);
  self->sdk_->SetBannerPlacement(self->_adUnitId, placement);
  if (settings) {
    const auto& c = settings->_bannerBackgroundColor;
    self->sdk_->SetBannerBackgroundColor(self->_adUnitId, engine::Color{c[0], c[1], c[2], c[3]});
  }
  Brisvane::Logger().LogInfo("Banner loaded and created");
}

}  // namespace brisvane
