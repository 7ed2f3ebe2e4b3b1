/*
 * Turns connection broadcasts into one of three looks and polls for a loaded advertisement while
 * online. Enabling subscribes once; after that NetworkStateUpdate either shows the offline look or
 * starts the poll, which switches between loading and ready. The poll's handle and isBumping are
 * shared state: the first keeps a single poll running, the second tells StopPulse whether there is
 * a scale to restore.
 */
#include "game/ads/RewardedButtonStateBehaviour.h"

#include "engine/tween/Tweens.h"
#include "game/ads/AdManagerBase.h"

namespace quiver {

void RewardedButtonStateBehaviour::Awake() {
  if (bumpObject) buttonScale0 = bumpObject->localScale();
}

void RewardedButtonStateBehaviour::OnEnable() {
  // Without a facade initialized stays false, so the next enable tries to subscribe again.
  if (!initialized) Initialize();
  if (AdManagerBase* ads = AdManagerBase::Instance.get()) ads->CheckInternetConnectionCached();
}

void RewardedButtonStateBehaviour::Initialize() {
  if (!AdManagerBase::Instance) {
    Show(offlineObject, false);
    return;
  }
  // Owner-bound: the listener drops with this component.
  AdManagerBase::networkStateBroadcaster.Add(this, [this](bool online) { NetworkStateUpdate(online); });
  initialized = true;
}

void RewardedButtonStateBehaviour::OnDestroy() { StopPulse(); }

void RewardedButtonStateBehaviour::StopPulse() {
  if (!isBumping) return;
  if (engine::Transform* bump = bumpObject.get()) {
    // The endless tween must end before the scale is restored, or it would go on writing over it.
    engine::Tweens::Kill(bump);
    bump->SetLocalScale(buttonScale0);
  }
  isBumping = false;
}

void RewardedButtonStateBehaviour::NetworkStateUpdate(bool state) {
  currentState = state;
  if (!state) {
    if (checkRewardedAdRoutine.IsRunning()) StopRoutine(checkRewardedAdRoutine);
    if (bumpOnAdReady) StopPulse();
    Show(adReadyObject, false);
    Show(adLoadingObject, false);
    Show(offlineObject, true);
    return;
  }
  Show(offlineObject, false);
  // A repeated online broadcast replaces the running poll, so two never drive the same objects.
  if (checkRewardedAdRoutine.IsRunning()) StopRoutine(checkRewardedAdRoutine);
  if (gameObject()->activeInHierarchy())
    checkRewardedAdRoutine = StartRoutine(CheckRewardedAdRoutine(), "CheckRewardedAd");
}

engine::Routine RewardedButtonStateBehaviour::CheckRewardedAdRoutine() {
  while (true) {
    AdManagerBase* ads = AdManagerBase::Instance.get();
    if (ads && ads->CheckRewardedAdLoaded(placementName)) {
      Show(adReadyObject, true);
      Show(adLoadingObject, false);
      // The pulse starts only where it is also stopped, so a scale is never left mid-punch.
      if (bumpOnAdReady) {
        // Ends an earlier pulse first, so punches do not stack and the new one starts from
        // buttonScale0.
        StopPulse();
        if (engine::Transform* bump = bumpObject.get()) {
          engine::Tweens::PunchScale(bump, engine::Vector3::one() * 0.08f, 0.8f, 1, 1.f).SetLoops(-1);
          isBumping = true;
        }
      }
      co_await engine::WaitForSeconds{kPollPeriod};
      break;
    }
    if (bumpOnAdReady) StopPulse();
    Show(adLoadingObject, true);
    Show(adReadyObject, false);
    co_await engine::WaitForSeconds{kPollPeriod};
  }
  // An empty handle marks the poll as finished; a later online broadcast then starts a new one
  // without stopping anything.
  checkRewardedAdRoutine = engine::RoutineHandle();
}

}  // namespace quiver
