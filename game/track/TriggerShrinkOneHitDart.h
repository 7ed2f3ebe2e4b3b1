#pragma once
// Shrinks away the boards left in its one-hit dart columns.
#include <vector>

#include "game/track/LayerTrigger.h"
#include "game/track/OneHitDartColumn.h"

namespace quiver {

class TriggerShrinkOneHitDart : public LayerTrigger {
 public:
  std::vector<engine::Ref<OneHitDartColumn>> columns;

  TriggerShrinkOneHitDart() { canMultipleActivate = true; }

 protected:
  void Fire(engine::Collider*) override {
    PlayBump();
    for (const auto& column : columns)
      if (column) column->ShrinkRemainingDarts();
  }
};

}  // namespace quiver
