#pragma once
// The game's advertisement facade. Only the level-load count is here so far; the banner, the
// interstitial pacing, rewarded advertisements and the connectivity checks come with the facade.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace quiver {

class AdManagerBase : public engine::Behaviour {
 public:
  inline static engine::Ref<AdManagerBase> Instance;  // the one facade, kept across scene loads

  int currentLevel = 0;      // level index of the last level load
  int playedLevelCount = 0;  // level loads since the application started

  // Called by LevelManager when a level starts, with the 0-based level index.
  void LevelLoaded(int levelIndex) {
    currentLevel = levelIndex;
    playedLevelCount += 1;
  }

 protected:
  void Awake() override { Instance = engine::Ref<AdManagerBase>(this); }
};

}  // namespace quiver
