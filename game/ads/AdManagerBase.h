#pragma once
// The game's advertisement facade: the banner and interstitial pacing, the one rewarded listener,
// and a cached answer to whether the device is online. This base runs without the SDK (every
// advertisement reads as loaded, a rewarded one pays at once); AdManager forwards to the SDK.
//
// One facade lives for the whole run: it is created in the loading scene and kept across scene
// loads; a second copy destroys itself. Main thread only.
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/ads/IAdCompleted.h"

namespace quiver {

class AdManagerBase : public engine::Behaviour {
 public:
  // The connection state; true = online.
  using NetworkStateBroadcasterDelegate = std::function<void(bool)>;

  inline static engine::Ref<AdManagerBase> Instance;  // the one facade, kept across scene loads
  // Every completed check is broadcast here. Add with an owner object so a destroyed listener drops out.
  inline static engine::Event<bool> networkStateBroadcaster;

  int bannerFirstLevel = 2;            // lowest level index at which the banner may start
  int bannerSessionLevelCount = 2;     // level loads in this run before the banner may start
  int interstitFirstLevel = 2;         // lowest level index at which an interstitial may show
  int interstitSessionLevelCount = 0;  // level loads in this run before an interstitial may show
  int currentLevel = 0;                // level index of the last level load
  int playedLevelCount = 0;            // level loads since the application started (reloads too)
  bool bannerActivated = false;        // the banner was requested in this run (at most once)
  float interstitialCooldown = 30.f;   // scaled seconds of exemption after any advertisement closed
  bool interstitialExemption = false;  // true while the cooldown runs
  engine::RoutineHandle interstitialExcemptionRoutine;
  int firstRewardedSpawnLevel = 2;  // read by the merge board's rewarded arrow; unused here
  engine::Ref<IAdCompleted> onAddCompleteListener;  // the one listener of the next rewarded result
  engine::RoutineHandle checkInternetConnecitionAsyncRoutine;
  int internetCacheCooldown = 30;  // seconds between regular checks, and the age of a stale answer
  bool cachedConnectionState = false;  // the last answer
  bool connectionCached = false;       // a check has completed at least once
  // Wall-clock seconds at which the last check completed; the lowest value before the first one.
  double cacheTime = std::numeric_limits<double>::lowest();
  bool checkConnectionRegularly = true;

  // Placements the game uses.
  static constexpr const char* kInterstitialPlacement = "Level Complete";
  static constexpr const char* kBannerPlacement = "Bottom";
  static constexpr const char* kOfflineLog = "Error. Check internet connection!";

  virtual bool GetPrivacyAccepted();
  virtual void DisplayBanner(const std::string& placement);
  virtual void HideBanner(const std::string& placement);
  virtual void ShowInterstitial(const std::string& placement);
  virtual void ShowRewardedAd(const std::string& placement);
  // Reads the platform's reachability now and broadcasts it; the cache is not touched.
  virtual bool CheckInternetConnection();
  virtual bool CheckRewardedAdLoaded(const std::string& placement);
  virtual bool CheckInterstitialAdLoaded(const std::string& placement);
  // A full-screen advertisement is on screen now (none without the SDK).
  virtual bool IsShowingAdvertisement() { return false; }

  // Set immediately before ShowRewardedAd; replaces the previous listener without a report to it.
  void SetAdCompletedListener(IAdCompleted* listener);
  // Called by LevelManager when a level starts, with the 0-based level index.
  void LevelLoaded(int levelIndex);
  bool CanRequestInterstitial() const;
  // A fresh check at the end of this frame; `callback` (may be empty) gets the answer. A check
  // started while another runs replaces it, and the replaced one's callers get this one's answer.
  void CheckInternetConnectionAsync(std::function<void(bool)> callback = {});
  // Answers the broadcast listeners from the cache, or refreshes a stale cache.
  void CheckInternetConnectionCached();
  // Report SUCCESS, FAIL and ESCAPE to the listener and clear it; nothing without a listener.
  void RewardedAdWatched();
  void RewardedShowError();
  void RewardedClosed();
  // Starts (or restarts) the interstitial exemption of `interstitialCooldown` scaled seconds.
  void StartInterstitialCooldown();

  // The local wall clock the cache ages by (the engine's real time).
  static double WallClockNow();

 protected:
  void Awake() override;
  void OnDestroy() override;
  // Releases the level flow's wait for an interstitial (GameStatesController.interstitialPast).
  static void SetInterstitialPast();
  // False for a copy that destroyed itself in Awake; its Start must do nothing.
  bool IsTheInstance() const { return Instance.get() == this; }

 private:
  void Report(AdCompleteStatus status);
  engine::Routine CheckRoutine();
  engine::Routine CooldownRoutine();

  std::vector<std::function<void(bool)>> pendingCallbacks_;
};

}  // namespace quiver
