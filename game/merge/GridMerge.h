#pragma once
// The merge board. Only the refresh that the coin service and the flow call is here so far; the
// board itself (cells, buying, merging) comes with the merge phase.
#include "core/base/Singleton.h"
#include "engine/scene/Event.h"

namespace quiver {

class GridMerge : public Singleton<GridMerge> {
 public:
  // Refreshes Play, the buy buttons and the step bar after any change of coins or cells.
  void UpdateBuyReady();

  // Raised once per level when every arrow of the play sequence has reached the bow, right after
  // the average damage is known; listeners add themselves at their start.
  engine::Event<> onDamageRegistered;
};

}  // namespace quiver
