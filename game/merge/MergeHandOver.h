#pragma once
// What the merge board's play sequence hands to the layers above it: the run's magazine (emptied,
// then one entry per arrow and clone) and the state machine's three steps of the hand-over. The
// scene recipe wires these to the magazine and the state machine.
#include <cstdint>

#include "engine/scene/Event.h"

namespace quiver {

struct MergeHandOver {
  engine::Event<> onCleanMagazine;
  // One magazine entry: the piece's tier and its element tags (Ice 1, Fire 2, Electric 4).
  engine::Event<int32_t, int32_t> onAddBullet;
  // Every arrow has reached its collector (progressBarDelay later): the bow progress bar shows.
  engine::Event<> onMergeToCollectStart;
  // The hand-over begins, after the magazine was emptied: the level starts.
  engine::Event<> onMergeEnd;
  // The hand-over is over: the state machine goes on to the run.
  engine::Event<> onMergeToCollectEnd;
};

}  // namespace quiver
