/*
 * One routine, begun by Start, polls reachability, and each answer goes through CheckConnection to
 * ApplyLock, which drives the panel and the time scale together.
 */
#include "game/ads/NoInternetBarrier.h"

#include "engine/log/Log.h"
#include "engine/net/Reachability.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/ads/AdManagerBase.h"

namespace quiver {

void NoInternetBarrier::Awake() {
  engine::Object::DontDestroyOnLoad(gameObject());
  // A panel under the barrier goes with it; a panel of its own root is kept as well.
  if (engine::GameObject* panel = noConnectionPanel.get(); panel && !panel->transform()->parent())
    engine::Object::DontDestroyOnLoad(panel);
}

void NoInternetBarrier::Start() { StartRoutine(CheckLoop(), "NoInternetBarrier"); }

engine::Routine NoInternetBarrier::CheckLoop() {
  co_await engine::WaitForSeconds{kFirstCheckDelay};
  // Clearing checking ends the loop at its next test, after the current wait; setting it again
  // does not restart it.
  while (checking) {
    const bool online = CheckConnection();
    // Real seconds, because the lock slows scaled time to a tenth: a scaled wait of 1 would last
    // 10 real seconds and delay the unlock.
    co_await engine::WaitForSecondsRealtime{online ? kOnlineInterval : kOfflineInterval};
  }
}

bool NoInternetBarrier::CheckConnection() {
  if (engine::Reachability::isOnline()) {
    connectionExist = true;
    ApplyLock(false);
  } else {
    engine::Log::Info(AdManagerBase::kOfflineLog);
    connectionExist = false;
    ApplyLock(true);
  }
  return connectionExist;
}

void NoInternetBarrier::ApplyLock(bool locked) {
  if (locked != lastState) engine::Time::SetTimeScale(locked ? kLockedTimeScale : 1.f);
  lastState = locked;
  if (engine::GameObject* panel = noConnectionPanel.get()) panel->SetActive(locked);
}

}  // namespace quiver
