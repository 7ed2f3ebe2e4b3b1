/*
 * Paces advertisements by level and session counts, hands a rewarded result to the flow waiting
 * for it, and tells whether the device is online. LevelLoaded advances the counters, may request
 * the banner and starts a connectivity check; CheckRoutine ends that check by filling the cache,
 * answering the queued callbacks and then broadcasting. A rewarded result goes through Report,
 * which uses the listener up, so a flow has to register again before its next show.
 */
#include "game/ads/AdManagerBase.h"

#include <utility>

#include "engine/log/Log.h"
#include "engine/net/Reachability.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/common/GameStates.h"

namespace quiver {

double AdManagerBase::WallClockNow() { return static_cast<double>(engine::Time::realtimeSinceStartup()); }

void AdManagerBase::Awake() {
  if (Instance && Instance.get() != this) {
    // The first facade keeps its listener, cache and counters.
    engine::Object::Destroy(gameObject());
    return;
  }
  Instance = engine::Ref<AdManagerBase>(this);
  engine::Object::DontDestroyOnLoad(gameObject());
}

void AdManagerBase::OnDestroy() {
  // A duplicate destroyed by Awake comes through here too; the comparison keeps it from clearing
  // the surviving facade.
  if (Instance.get() == this) Instance.Reset();
}

void AdManagerBase::SetInterstitialPast() {
  if (GameStates* states = GameStates::I()) {
    states->interstitialPast = true;
  } else {
    engine::Log::Warning("AdManager: no GameStatesController to release from the interstitial");
  }
}

bool AdManagerBase::GetPrivacyAccepted() { return true; }

void AdManagerBase::DisplayBanner(const std::string&) { engine::Log::Info("Displaying Banner"); }

void AdManagerBase::HideBanner(const std::string&) { engine::Log::Info("Hiding Banner"); }

void AdManagerBase::ShowInterstitial(const std::string&) {
  engine::Log::Info("Displaying Interstitial");
  SetInterstitialPast();
}

void AdManagerBase::ShowRewardedAd(const std::string&) {
  engine::Log::Info("Displaying Rewarded");
  // The result arrives before this call returns, so a caller has to set its listener and waiting
  // state first, as GenericRewardedButton does.
  RewardedAdWatched();
}

bool AdManagerBase::CheckInternetConnection() {
  const bool online = engine::Reachability::isOnline();
  if (!online) engine::Log::Info(kOfflineLog);
  networkStateBroadcaster.Invoke(online);
  return online;
}

bool AdManagerBase::CheckRewardedAdLoaded(const std::string&) { return true; }

bool AdManagerBase::CheckInterstitialAdLoaded(const std::string&) { return true; }

void AdManagerBase::SetAdCompletedListener(IAdCompleted* listener) {
  onAddCompleteListener = engine::Ref<IAdCompleted>(listener);
}

void AdManagerBase::LevelLoaded(int levelIndex) {
  currentLevel = levelIndex;
  playedLevelCount += 1;
  // The count already includes this load: with both limits at 2, a first load at level 2 gives
  // count 1 and no banner, and a second one gives 2 and requests it.
  if (levelIndex >= bannerFirstLevel && playedLevelCount >= bannerSessionLevelCount && !bannerActivated) {
    // Requested once per run and never hidden.
    bannerActivated = true;
    DisplayBanner(kBannerPlacement);
  }
  CheckInternetConnectionAsync();
}

bool AdManagerBase::CanRequestInterstitial() const {
  return !interstitialExemption && currentLevel >= interstitFirstLevel && playedLevelCount >= interstitSessionLevelCount;
}

void AdManagerBase::CheckInternetConnectionAsync(std::function<void(bool)> callback) {
  // A replaced check's callers wait on it too: they are answered by the check that completes.
  if (callback) pendingCallbacks_.push_back(std::move(callback));
  // Stopping the routine loses no caller, because the callbacks wait in pendingCallbacks_ and not
  // in the routine.
  if (checkInternetConnecitionAsyncRoutine.IsRunning()) StopRoutine(checkInternetConnecitionAsyncRoutine);
  checkInternetConnecitionAsyncRoutine = StartRoutine(CheckRoutine(), "CheckInternetConnectionAsync");
}

engine::Routine AdManagerBase::CheckRoutine() {
  co_await engine::WaitForEndOfFrame{};
  const bool online = engine::Reachability::isOnline();
  if (!online) engine::Log::Info(kOfflineLog);
  // The cache and the handle are settled before anyone hears the answer, so a caller that starts
  // the next check from its callback starts a fresh one instead of stopping this routine.
  cachedConnectionState = online;
  cacheTime = WallClockNow();
  connectionCached = true;
  checkInternetConnecitionAsyncRoutine = engine::RoutineHandle();
  // Moved to a local list so that a callback may queue another check without changing the vector
  // being walked.
  std::vector<std::function<void(bool)>> callbacks = std::move(pendingCallbacks_);
  pendingCallbacks_.clear();
  for (auto& callback : callbacks) callback(online);
  networkStateBroadcaster.Invoke(online);
}

void AdManagerBase::CheckInternetConnectionCached() {
  if (!checkInternetConnecitionAsyncRoutine.IsRunning()) {
    // With the default cooldown of 30, a check completed at 100 s is served from the cache until
    // 130 s. Before the first check cacheTime is the lowest double, so the age is huge and a check
    // starts.
    if (WallClockNow() - cacheTime >= static_cast<double>(internetCacheCooldown)) {
      CheckInternetConnectionAsync();  // broadcasts when it ends
    } else {
      networkStateBroadcaster.Invoke(cachedConnectionState);
    }
  } else if (connectionCached) {
    // The old answer goes out now and the running check broadcasts its own when it completes.
    networkStateBroadcaster.Invoke(cachedConnectionState);
  }
}

void AdManagerBase::Report(AdCompleteStatus status) {
  // The slot is emptied before the call, so the listener may register again from inside
  // OnAdComplete, and a second report, such as a close after a success, finds nobody.
  const engine::Ref<IAdCompleted> listener = std::move(onAddCompleteListener);
  onAddCompleteListener.Reset();
  if (!listener && !listener.WasDestroyed()) return;
  if (!listener) {
    // A scene reload took the listener while its advertisement ran.
    engine::Log::Warning("AdManager: the rewarded listener is gone; its result is dropped");
    return;
  }
  listener->OnAdComplete(status);
}

void AdManagerBase::RewardedAdWatched() { Report(AdCompleteStatus::SUCCESS); }
void AdManagerBase::RewardedShowError() { Report(AdCompleteStatus::FAIL); }
void AdManagerBase::RewardedClosed() { Report(AdCompleteStatus::ESCAPE); }

void AdManagerBase::StartInterstitialCooldown() {
  // An old routine left running would cut the new exemption short: after a restart at 20 s of 30,
  // it would lift it 10 s later.
  if (interstitialExcemptionRoutine.IsRunning()) StopRoutine(interstitialExcemptionRoutine);
  interstitialExemption = true;
  interstitialExcemptionRoutine = StartRoutine(CooldownRoutine(), "InterstitialCooldown");
}

engine::Routine AdManagerBase::CooldownRoutine() {
  co_await engine::WaitForSeconds{interstitialCooldown};
  interstitialExemption = false;
}

}  // namespace quiver
