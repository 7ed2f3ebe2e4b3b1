#pragma once
// The pacing the merge phase's rewarded boosters share: a stored counter of levels to skip after
// each appearance, and the availability check at level start.
#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/ads/AdManagerBase.h"

namespace quiver::rewarded_pacing {

// True when this level is skipped: the stored counter was above 0 and is now one less.
inline bool SkipThisLevel(const char* counterKey, int& levelCounter) {
  levelCounter = engine::PlayerPrefs::GetInt(counterKey, 0);
  if (levelCounter <= 0) return false;
  engine::PlayerPrefs::SetInt(counterKey, levelCounter - 1);
  return true;
}

// The button is shown: the next `spawnFrequency` eligible level starts offer nothing.
inline void Shown(const char* counterKey, int spawnFrequency, int& levelCounter) {
  levelCounter = spawnFrequency;
  engine::PlayerPrefs::SetInt(counterKey, levelCounter);
}

// False (logged) when a facade exists and has no rewarded advertisement for the placement.
inline bool AdReady(const char* placement) {
  AdManagerBase* ads = AdManagerBase::Instance.get();
  if (ads && !ads->CheckRewardedAdLoaded(placement)) {
    engine::Log::Info("Rewarded ad not ready");
    return false;
  }
  return true;
}

}  // namespace quiver::rewarded_pacing
