#pragma once
// Opens the bonus chest when the player reaches it and wins the level once the panel may show.
#include "engine/scene/Ref.h"
#include "game/runner/ChestHolder.h"
#include "game/track/PlayerTrigger.h"

namespace quiver {

class BonusTreasureTrigger : public PlayerTrigger {
 public:
  engine::Ref<ChestHolder> treasure;
  bool switchTreasureCamera = true;
  float delayForUI = 1.5f;

  void TriggerTreasure();

 protected:
  void Fire(engine::Collider*) override { TriggerTreasure(); }
};

}  // namespace quiver
