#pragma once
// Stands for a dartboard so that the player's collector meeting it collects the board.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/common/IPlayerCollectable.h"
#include "game/track/ProgressivePowerupDartboard.h"

namespace quiver {

class DartBoardExternalCollector : public engine::Behaviour, public IPlayerCollectable {
 public:
  engine::Ref<ProgressivePowerupDartboard> dartboard;
  void GetCollected() override {
    if (ProgressivePowerupDartboard* board = dartboard.get()) board->GetCollected();
  }
};

}  // namespace quiver
