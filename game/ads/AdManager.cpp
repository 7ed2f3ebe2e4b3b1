/*
 * Passes advertisement requests to the SDK and turns the SDK's events back into calls on the base
 * class. Start subscribes the handlers, so results arrive only after it has run. An interstitial
 * that is skipped, closed or failed ends in SetInterstitialPast, while a rewarded advertisement
 * ends in RewardedClosed or RewardedShowError.
 */
#include "game/ads/AdManager.h"

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Ref.h"
#include "sdk/advertising/BrisvaneAdvertising.h"
#include "sdk/core/AdType.h"

namespace quiver {

using brisvane::AdType;
using brisvane::BrisvaneAdvertising;

bool AdManager::GetPrivacyAccepted() { return engine::PlayerPrefs::GetInt(kPrivacyKey, 0) != 0; }

void AdManager::DisplayBanner(const std::string& placement) {
  AdManagerBase::DisplayBanner(placement);
  BrisvaneAdvertising::DisplayBanner(placement);
}

void AdManager::HideBanner(const std::string& placement) {
  AdManagerBase::HideBanner(placement);
  // The SDK call takes no placement; only the base class receives it.
  BrisvaneAdvertising::HideBanner();
}

void AdManager::ShowInterstitial(const std::string& placement) {
  if (interstitialExemption) {
    SetInterstitialPast();
    return;
  }
  // The gates are asked again with the fresh answer: the state may have changed while checking.
  engine::Ref<AdManager> self(this);
  // The lambda captures a Ref instead of this, because the manager may be destroyed before the
  // answer comes. SetInterstitialPast is called without an object, so it runs in that case too.
  CheckInternetConnectionAsync([self, placement](bool online) {
    AdManager* ads = self.get();
    // Both limits are inclusive: with a first level of 5 and a session count of 2, level 5 shows
    // one after 2 played levels but not after 1.
    if (ads && online && ads->currentLevel >= ads->interstitFirstLevel &&
        ads->playedLevelCount >= ads->interstitSessionLevelCount) {
      BrisvaneAdvertising::ShowInterstitialVideo(placement);
    } else {
      SetInterstitialPast();
    }
  });
}

void AdManager::ShowRewardedAd(const std::string& placement) {
  engine::Log::Info("Displaying Rewarded");
  BrisvaneAdvertising::ShowRewardVideo(placement);
}

bool AdManager::CheckRewardedAdLoaded(const std::string& placement) {
  if (!cachedConnectionState) return false;
  return BrisvaneAdvertising::IsAdAvailable(AdType::RewardedVideo, placement);
}

bool AdManager::CheckInterstitialAdLoaded(const std::string& placement) {
  if (!cachedConnectionState) return false;
  return BrisvaneAdvertising::IsAdAvailable(AdType::Interstitial, placement);
}

bool AdManager::IsShowingAdvertisement() { return BrisvaneAdvertising::IsVideoAdsShowing(); }

void AdManager::Start() {
  if (!IsTheInstance()) return;  // a second copy that is on its way out
  // Owned by this object, so the handlers drop out with it.
  BrisvaneAdvertising::OnAdClosed.Add(this, [this](AdType type) { OnAdClosed(type); });
  BrisvaneAdvertising::OnAdShowFailed.Add(this, [this](AdType type) { OnAdShowFailed(type); });
  BrisvaneAdvertising::OnRewardedVideoAdRewarded.Add(this, [this] { RewardedAdWatched(); });
  BrisvaneAdvertising::OnAdLoaded.Add(this, [](AdType) {});
  BrisvaneAdvertising::OnAdOpened.Add(this, [](AdType) {});
  StartRoutine(RegularChecks(), "RegularConnectionChecks");
}

void AdManager::OnAdClosed(AdType type) {
  if (type == AdType::Interstitial) {
    SetInterstitialPast();
    StartInterstitialCooldown();
  } else if (type == AdType::RewardedVideo) {
    // A rewarded advertisement starts the interstitial cooldown too, before RewardedClosed runs.
    // Closing does not itself mean a reward: that comes through OnRewardedVideoAdRewarded.
    StartInterstitialCooldown();
    RewardedClosed();
  }
}

void AdManager::OnAdShowFailed(AdType type) {
  if (type == AdType::Interstitial) {
    SetInterstitialPast();  // no cooldown: nothing was shown
  } else if (type == AdType::RewardedVideo) {
    RewardedShowError();
  }
}

// Waits before checking, so the first check here comes one interval after Start. The flag is read
// only between rounds: clearing it during a wait still allows one more check, and setting it again
// after the loop has ended does not restart it.
engine::Routine AdManager::RegularChecks() {
  while (checkConnectionRegularly) {
    co_await engine::WaitForSeconds{static_cast<float>(internetCacheCooldown)};
    CheckInternetConnectionCached();
  }
}

}  // namespace quiver
