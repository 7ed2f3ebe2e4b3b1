#pragma once
// Opens the level-end treasure when the player reaches it: the run stops and the camera moves to
// the chest.
#include "engine/scene/Ref.h"
#include "game/runner/LevelEndTreasure.h"
#include "game/track/PlayerTrigger.h"

namespace quiver {

class TreasureTrigger : public PlayerTrigger {
 public:
  engine::Ref<LevelEndTreasure> treasure;
  bool switchTreasureCamera = true;

  void TriggerTreasure();
  // The camera move to the state machine's chest view (shared with the bonus chest).
  static void MoveCameraToChest();

 protected:
  void Fire(engine::Collider*) override { TriggerTreasure(); }
};

}  // namespace quiver
