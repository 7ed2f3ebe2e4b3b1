#pragma once
// The game's only way to advertising. All static; main thread only. Before the advertising module
// has started, availability answers false and show calls log "Advertising not initialised.".
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Event.h"
#include "sdk/advertising/IAdvertisingManager.h"

namespace brisvane {

class BrisvaneAdvertising final {
 public:
  static constexpr const char* NotInitializedMessage = "Advertising not initialised.";

  static inline engine::Event<AdType> OnAdLoaded;
  static inline engine::Event<AdType> OnAdTryShow;
  static inline engine::Event<AdType> OnAdOpened;
  static inline engine::Event<AdType> OnAdClosed;
  static inline engine::Event<AdType> OnAdClicked;
  static inline engine::Event<AdType> OnAdShowFailed;
  static inline engine::Event<> OnRewardedVideoAdRewarded;

  // Stores itself as the one instance when none is, and adds its handlers to the manager.
  BrisvaneAdvertising();
  ~BrisvaneAdvertising();
  BrisvaneAdvertising(const BrisvaneAdvertising&) = delete;
  BrisvaneAdvertising& operator=(const BrisvaneAdvertising&) = delete;
  // Removes its handlers, clears the seven events and the stored instance; keeps the cached manager.
  void Dispose();

  static bool IsAdAvailable(AdType type, const std::string& placement);
  static void ShowRewardVideo(const std::string& placement, AdResultCallback callback = nullptr);
  static void ShowInterstitialVideo(const std::string& placement, AdResultCallback callback = nullptr);
  static void DisplayBanner(const std::string& placement, AdResultCallback callback = nullptr);
  static void HideBanner(AdResultCallback callback = nullptr);
  static void LockAd(AdType type, const std::string& reason);
  static void UnlockAd(AdType type, const std::string& reason);
  // Sets or clears the type's bits in ActiveLoadingAdModules (no event).
  static void SetAdLoadingStatus(AdType type, bool enabled);
  static bool IsVideoAdsShowing();
  static std::string RewardPlacement();
  static std::string InterstitialPlacement();
  static std::string BannerPlacement();
  static void ValidateIntegration();

  static BrisvaneAdvertising* Instance() { return _instance; }
  // Forgets the cached manager and the instance (the SDK's reset between runs).
  static void ResetStatics();

 private:
  static std::shared_ptr<IAdvertisingManager> Manager();
  static void ShowByModule(AdType type, const std::string& placement, AdResultCallback callback);

  static inline BrisvaneAdvertising* _instance = nullptr;
  static inline std::shared_ptr<IAdvertisingManager> _advertisingManager;

  std::shared_ptr<IAdvertisingManager> manager_;
  std::vector<engine::Connection> connections_;  // its listeners on the manager's events
};

}  // namespace brisvane
