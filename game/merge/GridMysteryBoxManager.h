#pragma once
// The mystery box ("Golden Gift"): in some levels a box appears on a free cell for a few seconds;
// touching it offers a rewarded advertisement whose reward is an arrow one tier below the highest
// tier ever made.
#include <cstdint>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"

namespace quiver {

class GridMysteryBoxBehaviour;
class RewardedRequest;

class GridMysteryBoxManager : public engine::Behaviour {
 public:
  static constexpr const char* kCounterKey = "grid_mysterybox_counter";
  static constexpr const char* kPlacement = "Golden Gift";
  inline static engine::Ref<GridMysteryBoxManager> Instance;

  int32_t maxArrowTier = 0;
  int32_t arrowTierTreshold = 3;
  int32_t levelTreshold = 0;
  int32_t spawnFrequency = 3;
  int32_t levelCounter = 0;
  float spawnTime = 3.f;
  float boxLife = 6.f;
  float lifeCounter = 0.f;
  bool counting = false;
  bool spawnReady = false;
  std::string gridMysteryBoxTemplate;
  engine::Ref<GridMysteryBoxBehaviour> gridMysteryBox;
  engine::Ref<engine::Image> mysteryLifeCounterCanvas;
  engine::Ref<RewardedRequest> mysteryBoxAdButton;

  void SetMysteryBox(GridMysteryBoxBehaviour* newBox);
  // The box was touched: its button's click.
  void OnBoxTouched();
  void OnMysteryBoxClicked();
  void OnVideoWatched();
  void OnVideoWatchFailed();
  void OnVideoShowFailed();
  void LifeEnd();

 protected:
  void Awake() override { Instance = engine::Ref<GridMysteryBoxManager>(this); }
  void Start() override;
  void Update() override;

 private:
  void ShowButton(bool on);
  static engine::Routine SpawnCheck(engine::Ref<GridMysteryBoxManager> self);
};

}  // namespace quiver
