#pragma once
// The outside ad-mediation SDK as the ad-network module calls it: set-up, full-screen rewarded
// and interstitial units, and one banner per unit. Every callback is raised on the main thread
// (the SDK answers on its own thread; the answers come back through the main-thread queue).
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Event.h"

namespace clients {

// What the SDK knows of a loaded advertisement.
struct AdInfo {
  std::string AdUnitIdentifier;
  std::string AdFormat;  // "REWARDED", "INTER", "BANNER"
  std::string NetworkName;
  std::string NetworkPlacement;
  std::string Placement;
  std::string CreativeIdentifier;
  double Revenue = 0.0;  // -1 when unknown
};

struct AdErrorInfo {
  int Code = 0;
  std::string Message;
};

class AdMediationSdk {
 public:
  virtual ~AdMediationSdk() = default;

  // --- set-up ---
  virtual void SetHasUserConsent(bool consent) = 0;
  virtual void SetDoNotSell(bool doNotSell) = 0;
  virtual void SetSdkKey(const std::string& key) = 0;
  virtual void SetVerboseLogging(bool enabled) = 0;
  virtual void SetCreativeDebuggerEnabled(bool enabled) = 0;
  virtual void InitializeSdk(const std::vector<std::string>& adUnitIds) = 0;
  virtual bool IsInitialized() const = 0;
  // The country of the SDK's configuration; "" before initialisation.
  virtual std::string CountryCode() const = 0;
  virtual void ShowMediationDebugger() = 0;
  engine::Event<bool> OnSdkInitialized;  // success flag

  // --- full-screen ---
  virtual void LoadInterstitial(const std::string& adUnitId) = 0;
  virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
  // `placement` is the game's name for the moment of the show; the SDK reports it back in the
  // show's AdInfo (displayed, revenue, hidden).
  virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement) = 0;
  virtual void SetInterstitialExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value) = 0;
  virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
  virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
  virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) = 0;
  virtual void SetRewardedAdExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value) = 0;

  struct FullScreenCallbacks {
    engine::Event<const std::string&, const AdInfo&> OnAdLoaded;
    engine::Event<const std::string&, const AdErrorInfo&> OnAdLoadFailed;
    engine::Event<const std::string&, const AdInfo&> OnAdDisplayed;
    engine::Event<const std::string&, const AdErrorInfo&, const AdInfo&> OnAdDisplayFailed;
    engine::Event<const std::string&, const AdInfo&> OnAdClicked;
    engine::Event<const std::string&, const AdInfo&> OnAdHidden;
    engine::Event<const std::string&, const AdInfo&> OnAdRevenuePaid;
    engine::Event<const std::string&, const AdInfo&> OnAdReceivedReward;  // rewarded only
  };
  FullScreenCallbacks Interstitial;
  FullScreenCallbacks Rewarded;

  // --- banner ---
  // `position` is the settings' banner position, passed through unchanged.
  virtual void CreateBanner(const std::string& adUnitId, int position) = 0;
  virtual void SetBannerPlacement(const std::string& adUnitId, const std::string& placement) = 0;
  virtual void SetBannerBackgroundColor(const std::string& adUnitId, const engine::Color& color) = 0;
  virtual void ShowBanner(const std::string& adUnitId) = 0;
  virtual void HideBanner(const std::string& adUnitId) = 0;
  virtual void DestroyBanner(const std::string& adUnitId) = 0;
  virtual void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value) = 0;

  struct BannerCallbacks {
    engine::Event<const std::string&, const AdInfo&> OnAdLoaded;
    engine::Event<const std::string&, const AdErrorInfo&> OnAdLoadFailed;
    engine::Event<const std::string&, const AdInfo&> OnAdClicked;
    engine::Event<const std::string&, const AdInfo&> OnAdRevenuePaid;
  };
  BannerCallbacks Banner;

  // The SDK of the running engine: a LocalAdMediationSdk made on first use and dropped at the
  // engine's shutdown, unless Use() put another one in.
  static std::shared_ptr<AdMediationSdk> Current();
  // Null returns to the local one.
  static void Use(std::shared_ptr<AdMediationSdk> sdk);
};

}  // namespace clients
