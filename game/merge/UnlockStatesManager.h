#pragma once
// The unlock state of the top arrow tier: the highest tier ever made on the board, which sets the
// board's size and opens the new-tier panel.
#include <cstdint>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace quiver {

class ArrowUnlockPanel;
class GridMerge;

class UnlockStatesManager : public engine::Behaviour {
 public:
  struct GridSizeData {
    int32_t width = 2;   // columns
    int32_t height = 2;  // rows
  };

  static constexpr const char* kMaxArrowTierKey = "max_arrow_tier";
  inline static engine::Ref<UnlockStatesManager> Instance;

  int32_t maxArrowTier = 0;                  // highest tier ever made; stored
  std::vector<GridSizeData> gridSizePerLevel;  // one entry per top tier
  bool testOverride = false;
  GridSizeData testGridSize;
  engine::Ref<GridMerge> gridMerge;  // the board to redraw
  engine::Ref<ArrowUnlockPanel> arrowUnlockPanel;

  void SetGridMerge(GridMerge* board);
  // An arrow of `tier` was made on the board: a new top tier is stored and announced.
  void CheckNewArrow(int32_t tier);
  // Input pauses 0.2 s, then the new-tier panel opens and the board is redrawn for its new size.
  void ArrowUnlock(int32_t tierType);
  // The size for the top tier (the last entry beyond the list); a default size without entries.
  GridSizeData GetGridSize() const;

 protected:
  void Awake() override;
  // Developer builds: 1, 2, 3 open the new-tier panel for tiers 2, 3, 4 in the merge phase, storing nothing.
  void Update() override;
};

}  // namespace quiver
