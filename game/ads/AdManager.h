#pragma once
// The facade the loading scene creates: AdManagerBase over the SDK's advertising facade. The SDK's
// advertisement events become the rewarded listener's result and the level flow's release from
// the interstitial.
#include <string>

#include "engine/time/Routine.h"
#include "game/ads/AdManagerBase.h"

namespace brisvane {
enum class AdType;
}

namespace quiver {

class AdManager : public AdManagerBase {
 public:
  // The stored consent flag, written by the SDK's privacy flow (0 until the player accepts).
  static constexpr const char* kPrivacyKey = "BrisvaneGDPR";

  // "BrisvaneGDPR" is not 0.
  bool GetPrivacyAccepted() override;
  void DisplayBanner(const std::string& placement) override;
  void HideBanner(const std::string& placement) override;
  void ShowInterstitial(const std::string& placement) override;
  void ShowRewardedAd(const std::string& placement) override;
  // False while the cached connection state is offline (also before the first check).
  bool CheckRewardedAdLoaded(const std::string& placement) override;
  bool CheckInterstitialAdLoaded(const std::string& placement) override;
  bool IsShowingAdvertisement() override;

 protected:
  // Subscribes to the SDK's events and starts the regular checks.
  void Start() override;

 private:
  void OnAdClosed(brisvane::AdType type);
  void OnAdShowFailed(brisvane::AdType type);
  engine::Routine RegularChecks();
};

}  // namespace quiver
