/*
 * With developer keys enabled, pressing K has the merge board fill itself at kFillTier; without a
 * board nothing happens.
 */
#include "game/debug/SomeOfferTest.h"

#include "engine/input/DeveloperKeys.h"
#include "game/merge/GridMerge.h"

namespace quiver {

void SomeOfferTest::Update() {
  if (!engine::DeveloperKeys::enabled() || !engine::DeveloperKeys::GetKeyDown(engine::KeyCode::K)) return;
  if (GridMerge* board = GridMerge::I()) board->FillWithLevel(kFillTier);
}

}  // namespace quiver
