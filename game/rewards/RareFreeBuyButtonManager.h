#pragma once
// In the merge phase: a button that places one arrow of the tier below the highest tier ever made
// for a rewarded advertisement ("Free Rare Spawn"), once a free cell outside the gifts' reserved
// cells exists.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "game/ads/GenericRewardedButton.h"

namespace quiver {

class RareFreeBuyButtonManager : public engine::Behaviour {
 public:
  inline static engine::Ref<RareFreeBuyButtonManager> Instance;  // set at creation

  int levelTreshold = 0;
  int arrowTierTreshold = 3;
  int spawnFrequency = 3;
  int levelCounter = 0;
  float spawnTime = 3.f;
  float boxLife = 6.f;
  float lifeCounter = 0.f;
  bool spawnReady = false;
  bool counting = false;
  bool used = false;
  int maxArrowTier = 0;  // copied from the unlock state
  engine::Ref<engine::Image> lifeCounterCanvas;
  engine::Ref<GenericRewardedButton> freeRareSpawnButton;

  static constexpr const char* kCounterKey = "free_rare_spawn_counter";
  static constexpr const char* kPlacement = "Free Rare Spawn";

  void SpawnFreeRareButton();
  void OnRareButtonClicked() { counting = false; }
  void OnVideoWatched();
  void OnVideoWatchFailed();
  void OnVideoShowFailed();
  void LifeEnd();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine WaitForSpace();
  void Hide();
};

}  // namespace quiver
