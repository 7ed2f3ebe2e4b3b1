#pragma once
// What the merge board's play sequence hands to the layers above it: the run's magazine (emptied,
// then one entry per arrow and clone, in flight order), the pre-warm of the run's arrow visuals
// and the HUD's part of the hand-over. The scene recipe wires these; the state machine's steps
// are GameStates' operations.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/Event.h"
#include "game/common/BulletTags.h"

namespace quiver {

struct MergeHandOver {
  engine::Event<> onCleanMagazine;
  // One magazine entry: the piece's tier and its element tags.
  engine::Event<int32_t, BulletTags> onAddBullet;
  // Pieces per tier for the run's arrow-visual pool.
  engine::Event<const std::vector<int>&> onPrewarm;
  // Play was pressed: the between-level bar leaves.
  engine::Event<> onHideLevelBar;
  // The bow has taken every arrow: every HUD panel closes and the progress bar's background fades out.
  engine::Event<> onCloseHud;
  // True while that fade runs (the hand-over waits for it); unset means no fade.
  std::function<bool()> isHudFading;
};

}  // namespace quiver
