/*
 * Fetches bids from the Prebid SDK and hands each answer to the mediation SDK as an extra
 * parameter of the ad unit. Initialize resolves the settings and analytics that the requests use;
 * a request made earlier would send an empty slot id and no analytics. The three public request
 * methods guard themselves with a flag and end up in RequestRoutine, which sends the bid, polls
 * for its answer and reports the outcome. Interstitials go through InterRoutine, which tries a
 * video slot and then a static one.
 */
#include "sdk/adnetwork/AmazonAdsAdapter.h"

#include "clients/admediation/AdMediationSdk.h"
#include "clients/prebid/PrebidSdk.h"
#include "sdk/analytics/AnalyticsMediationAdsService.h"
#include "sdk/core/Brisvane.h"
#include "sdk/core/LoggingSettings.h"
#include "sdk/core/RoutinesUtility.h"
#include "sdk/core/Settings.h"
#include "sdk/adnetwork/AmazonSettings.h"

namespace brisvane {
namespace {
std::string Bool(bool v) { return v ? "True" : "False"; }
}  // namespace

// Falls back to the global locator when ResolveDependencies was not called.
ServiceLocator& AmazonAdsAdapter::Locator() const { return locator_ ? *locator_ : Brisvane::ServiceLocator(); }

void AmazonAdsAdapter::Initialize() {
  if (isInitialized_) return;
  // Set before the work, so a repeated call returns at once even if the first one found no SDK.
  isInitialized_ = true;
  Brisvane::Logger().LogInfo("AmazonAdsAdapter: Initializing started.");
  settings_ = Locator().Resolve<AmazonSettings>();
  analytics_ = Locator().Resolve<IAnalyticsMediationAdsService>();
  auto logging = Locator().Resolve<LoggingSettings>();
  auto sdk = clients::PrebidSdk::Current();
  if (!sdk) return;
  // Missing settings give an empty application id instead of stopping the start.
  sdk->Initialize(settings_ ? settings_->_appId.Current() : std::string());
  sdk->EnableLogging(logging ? logging->IsExternalSdkInfoLogEnabled() : false);
  sdk->UseGeoLocation(false);
  sdk->SetMRAIDPolicy(clients::PrebidSdk::MraidPolicyCustom);
  sdk->SetMRAIDSupportedVersions({"1.0", "2.0", "3.0"});
  sdk->SetAdNetworkInfo("AppLovin");
  Brisvane::Logger().LogInfo(std::string("AmazonAdsAdapter") + ": Amazon is initialized: " + Bool(sdk->IsInitialized()) +
                             ", test mode: " + Bool(sdk->IsTestMode()) + ", is get location enabled " + Bool(sdk->IsLocationEnabled()));
}

engine::Routine AmazonAdsAdapter::RequestBannerAd(std::string adUnitId) {
  // The flag is raised before the routine exists and is not lowered again in this class, so a
  // second call gets a skipped routine whether the first bid is running, failed or done.
  if (isBannerRequested_) return RoutinesUtility::Skip();
  isBannerRequested_ = true;
  const std::string slot = settings_ ? settings_->_bannerSlotId.Current() : std::string();
  // The shared pointer keeps the adapter alive while the routine is suspended, so the adapter must
  // itself be owned by a shared_ptr. The null last argument means that the outcome is not needed
  // here.
  return RequestRoutine(shared_from_this(), AdType::Banner, Kind::Banner, slot, "", std::move(adUnitId), BannerRequestTimeout, nullptr);
}

engine::Routine AmazonAdsAdapter::RequestRewardedAd(std::string adUnitId) {
  if (isRewardedRequested_) return RoutinesUtility::Skip();
  isRewardedRequested_ = true;
  const std::string slot = settings_ ? settings_->_rewardSlotId.Current() : std::string();
  return RequestRoutine(shared_from_this(), AdType::RewardedVideo, Kind::Video, slot, "", std::move(adUnitId), RewardRequestTimeout, nullptr);
}

engine::Routine AmazonAdsAdapter::RequestInterAd(std::string adUnitId) {
  if (isInterRequested_) return RoutinesUtility::Skip();
  isInterRequested_ = true;
  return InterRoutine(shared_from_this(), std::move(adUnitId));
}

// Runs up to two bids in turn, each with its own time-out. If the video bid gets no answer for 15
// s and the static bid answers after 4 s, the routine takes about 19 s; the longest wait is about
// 30 s.
engine::Routine AmazonAdsAdapter::InterRoutine(std::shared_ptr<AmazonAdsAdapter> self, std::string adUnitId) {
  // Carries the result out of the first routine, which writes it just before ending. It starts
  // false, so a routine that ends without writing counts as a failure.
  auto ok = std::make_shared<bool>(false);
  const std::string video = self->settings_ ? self->settings_->_interVideoSlotId.Current() : std::string();
  engine::Routine first = RequestRoutine(self, AdType::Interstitial, Kind::Video, video, "Video", adUnitId, InterRequestTimeout, ok);
  co_await std::move(first);
  // A winning video bid ends the request here, so the static bid cannot replace its response on
  // the same ad unit.
  if (*ok) co_return;
  const std::string still = self->settings_ ? self->settings_->_interStaticSlotId.Current() : std::string();
  engine::Routine second =
      RequestRoutine(self, AdType::Interstitial, Kind::StaticInterstitial, still, "Static", adUnitId, InterRequestTimeout, nullptr);
  co_await std::move(second);
}

// One bid from start to report. Strings and pointers are taken by value because the coroutine
// outlives the call that created it, and references could dangle after the first suspension.
engine::Routine AmazonAdsAdapter::RequestRoutine(std::shared_ptr<AmazonAdsAdapter> self, AdType adType, Kind kind, std::string slot,
                                                 std::string typeText, std::string adUnitId, float timeout, std::shared_ptr<bool> succeeded) {
  const std::string name = ToString(adType) + typeText;
  Brisvane::Logger().LogInfo("AmazonAdsAdapter: Start " + name + " request");
  const double start = RoutinesUtility::RealtimeNow();
  ICustomAdapterRequestAdData data;
  data.Mediation = "AppLovin";
  data.Adapter = "Amazon Ad Marketplace";
  data.AdType = adType;
  // The start event goes out with -1 as its time; the measured seconds replace it before the
  // closing event.
  data.Time = -1.f;
  if (!typeText.empty()) data.Data["type"] = Variant(typeText);
  if (self->analytics_) self->analytics_->SendCustomAdapterAdRequestStart(data);

  // The answer lands in a shared state the routine polls; a late answer after the time-out is dropped.
  struct State {
    bool answered = false, success = false, open = true;
    clients::PrebidError error;
  };
  // The callbacks share ownership of the state, so an answer that arrives after this routine has
  // ended still touches valid memory and finds open false.
  auto state = std::make_shared<State>();
  // Copies the type and ad unit instead of referring to the coroutine's variables, since the SDK
  // may call back after the frame is gone.
  auto setExtra = [adType, adUnitId](const std::string& key, const std::string& value) {
    auto mediation = clients::AdMediationSdk::Current();
    if (!mediation) return;
    switch (adType) {
      case AdType::Banner: mediation->SetBannerExtraParameter(adUnitId, key, value); break;
      case AdType::Interstitial: mediation->SetInterstitialExtraParameter(adUnitId, key, value); break;
      case AdType::RewardedVideo: mediation->SetRewardedAdExtraParameter(adUnitId, key, value); break;
      // Not reached from this class, whose callers pass just the three types above.
      default: Brisvane::Logger().LogError(std::string("AmazonAdsAdapter") + ": Unsupported AdType: " + ToString(adType)); break;
    }
  };
  auto onSuccess = [state, name, setExtra](const clients::PrebidResponse& response) {
    if (!state->open) return;
    state->answered = state->success = true;
    Brisvane::Logger().LogInfo("AmazonAdsAdapter: " + name + ": Request succeed.");
    setExtra("amazon_ad_response", response.Payload);
  };
  auto onFailure = [state, name, setExtra](const clients::PrebidError& error) {
    if (!state->open) return;
    state->answered = true;
    state->error = error;
    Brisvane::Logger().LogWarning("AmazonAdsAdapter: " + name + ": Failed to request ad: " + "Code: " + std::to_string(error.Code) + " " +
                                  "Message: " + error.Message);
    // The mediation is told about failures too, as code and message in one string: code 3 with "no
    // fill" becomes "3 no fill".
    setExtra("amazon_ad_error", std::to_string(error.Code) + " " + error.Message);
  };
  // Without an SDK no callback is registered, so the wait below runs its full length and the
  // request is reported as a time-out.
  if (auto sdk = clients::PrebidSdk::Current()) {
    switch (kind) {
      case Kind::Banner: sdk->LoadBannerAd(slot, 320, 50, onSuccess, onFailure); break;
      case Kind::Video: sdk->LoadVideoAd(slot, 320, 480, onSuccess, onFailure); break;
      case Kind::StaticInterstitial: sdk->LoadInterstitialAd(slot, onSuccess, onFailure); break;
    }
  }
  bool timedOut = false;
  engine::Routine wait = RoutinesUtility::WaitUntilOrTimeout([state] { return state->answered; }, timeout, &timedOut);
  co_await std::move(wait);
  // Closed before the outcome is reported, so a late callback can neither contradict the analytics
  // event nor set an extra parameter once the ad unit may be loading.
  state->open = false;
  data.Time = static_cast<float>(RoutinesUtility::RealtimeNow() - start);
  if (self->analytics_) {
    // An answer without success is a failure, success is a success, and no answer at all is a
    // time-out.
    if (state->answered && !state->success) {
      data.ErrorCode = state->error.Code;
      data.ErrorMessage = state->error.Message;
      self->analytics_->SendCustomAdapterAdRequestFail(data);
    } else if (state->success) {
      self->analytics_->SendCustomAdapterAdRequestSuccess(data);
    } else {
      self->analytics_->SendCustomAdapterAdRequestTimeout(data);
    }
  }
  // A time-out leaves success false, which sends InterRoutine on to its static bid just as an
  // error does.
  if (succeeded) *succeeded = state->success;
}

}  // namespace brisvane
