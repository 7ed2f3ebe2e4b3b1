#pragma once
// The ad-mediation SDK on this machine: answers like the real service (initialisation, fill or no
// fill, display, reward, close, revenue) after latencies in engine-clock time, from scripts tests
// can set, with every answer raised on the main thread through WorkerDelivery. Records every call.
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "clients/admediation/AdMediationSdk.h"
#include "clients/admediation/WorkerDelivery.h"

namespace clients {

class LocalAdMediationSdk final : public AdMediationSdk, public std::enable_shared_from_this<LocalAdMediationSdk> {
 public:
  struct InitScript {
    bool success = true;
    float latency = 1.f;
    std::string countryCode = "DE";
  };
  // One load request's answer.
  struct LoadScript {
    bool fill = true;
    float latency = 0.5f;
    AdErrorInfo error{204, "No Fill"};
    std::string networkName = "LocalNetwork";
    std::string creativeId = "local-creative";
    std::string networkPlacement = "local-placement";
    double revenue = 0.01;
  };
  // One show's course.
  struct ShowScript {
    bool displayFails = false;
    AdErrorInfo displayError{-23, "Fullscreen ad already showing"};
    float displayLatency = 0.1f;
    float watchSeconds = 5.f;  // from displayed to hidden
    bool grantReward = true;   // rewarded only
    // The reward's time relative to the hidden callback (negative: before it).
    float rewardOffset = -0.1f;
  };

  // Needs a running engine (its answers are delivered through that engine's frame).
  LocalAdMediationSdk();

  // --- scripting ---
  InitScript initScript;
  LoadScript defaultLoad;  // when a unit has no queued script
  ShowScript defaultShow;
  void QueueLoad(const std::string& adUnitId, LoadScript script) { loadScripts_[adUnitId].push_back(std::move(script)); }
  void QueueShow(const std::string& adUnitId, ShowScript script) { showScripts_[adUnitId].push_back(std::move(script)); }
  // The player closes the showing advertisement now, without a reward still due.
  void CloseAd(const std::string& adUnitId);
  void ClickAd(const std::string& adUnitId);
  // The SDK's own refresh of a created banner: another load answer.
  void RefreshBanner(const std::string& adUnitId);

  // --- what it was asked ---
  const std::vector<std::string>& Calls() const { return calls_; }
  size_t CountCalls(const std::string& prefix) const;
  const std::string& SdkKey() const { return sdkKey_; }
  const std::optional<bool>& HasUserConsent() const { return hasUserConsent_; }
  const std::optional<bool>& DoNotSell() const { return doNotSell_; }
  bool VerboseLogging() const { return verbose_; }
  const std::vector<std::string>& InitializedAdUnits() const { return initUnits_; }
  std::string ExtraParameter(const std::string& adUnitId, const std::string& key) const;
  bool IsBannerVisible(const std::string& adUnitId) const;
  bool IsBannerCreated(const std::string& adUnitId) const { return banners_.contains(adUnitId); }
  std::string BannerPlacement(const std::string& adUnitId) const;
  std::optional<std::string> ShowingAdUnit() const { return showing_; }
  WorkerDelivery& delivery() { return *delivery_; }

  // --- AdMediationSdk ---
  void SetHasUserConsent(bool consent) override;
  void SetDoNotSell(bool doNotSell) override;
  void SetSdkKey(const std::string& key) override;
  void SetVerboseLogging(bool enabled) override;
  void SetCreativeDebuggerEnabled(bool enabled) override;
  void InitializeSdk(const std::vector<std::string>& adUnitIds) override;
  bool IsInitialized() const override { return initialized_; }
  std::string CountryCode() const override { return initialized_ ? countryCode_ : std::string(); }
  void ShowMediationDebugger() override { Record("ShowMediationDebugger"); }

  void LoadInterstitial(const std::string& adUnitId) override { LoadFullScreen(Kind::Interstitial, adUnitId); }
  bool IsInterstitialReady(const std::string& adUnitId) const override { return IsReady(Kind::Interstitial, adUnitId); }
  void ShowInterstitial(const std::string& adUnitId, const std::string& placement) override {
    ShowFullScreen(Kind::Interstitial, adUnitId, placement);
  }
  void SetInterstitialExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value) override;
  void LoadRewardedAd(const std::string& adUnitId) override { LoadFullScreen(Kind::Rewarded, adUnitId); }
  bool IsRewardedAdReady(const std::string& adUnitId) const override { return IsReady(Kind::Rewarded, adUnitId); }
  void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) override {
    ShowFullScreen(Kind::Rewarded, adUnitId, placement);
  }
  void SetRewardedAdExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value) override;

  void CreateBanner(const std::string& adUnitId, int position) override;
  void SetBannerPlacement(const std::string& adUnitId, const std::string& placement) override;
  void SetBannerBackgroundColor(const std::string& adUnitId, const engine::Color& color) override;
  void ShowBanner(const std::string& adUnitId) override;
  void HideBanner(const std::string& adUnitId) override;
  void DestroyBanner(const std::string& adUnitId) override;
  void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value) override;

 private:
  enum class Kind { Interstitial, Rewarded };
  struct BannerState {
    int position = 0;
    std::string placement;
    bool visible = false;
    bool loaded = false;
    AdInfo info;
    uint64_t generation = 0;  // answers of a destroyed banner are dropped
  };

  void Record(std::string call) { calls_.push_back(std::move(call)); }
  void LoadFullScreen(Kind kind, const std::string& adUnitId);
  bool IsReady(Kind kind, const std::string& adUnitId) const;
  void ShowFullScreen(Kind kind, const std::string& adUnitId, const std::string& placement);
  void FinishShow(Kind kind, const std::string& adUnitId, uint64_t showId, bool reward);
  void LoadBanner(const std::string& adUnitId);
  LoadScript NextLoad(const std::string& adUnitId);
  AdInfo MakeInfo(const std::string& adUnitId, const char* format, const LoadScript& script) const;
  FullScreenCallbacks& CallbacksOf(Kind kind) { return kind == Kind::Rewarded ? Rewarded : Interstitial; }
  // Runs `fn(self)` on the main thread after `delay`, when this SDK still exists.
  template <class F>
  void Later(float delay, F fn) {
    std::weak_ptr<LocalAdMediationSdk> weak = weak_from_this();
    delivery_->Schedule(delay, [weak, fn = std::move(fn)]() mutable {
      if (auto self = weak.lock()) fn(*self);
    });
  }

  std::shared_ptr<WorkerDelivery> delivery_;
  std::vector<std::string> calls_;
  std::map<std::string, std::deque<LoadScript>> loadScripts_;
  std::map<std::string, std::deque<ShowScript>> showScripts_;
  std::string sdkKey_;
  std::optional<bool> hasUserConsent_, doNotSell_;
  bool verbose_ = false;
  bool initialized_ = false;
  bool initRequested_ = false;
  std::string countryCode_;
  std::vector<std::string> initUnits_;
  std::map<std::string, AdInfo> ready_[2];
  std::map<std::string, bool> loading_[2];
  std::map<std::string, std::map<std::string, std::string>> extras_;
  std::map<std::string, BannerState> banners_;
  std::optional<std::string> showing_;
  Kind showingKind_ = Kind::Interstitial;
  AdInfo showingInfo_;
  uint64_t showId_ = 0;
  bool rewardGiven_ = false;
  uint64_t bannerGeneration_ = 0;
};

}  // namespace clients
