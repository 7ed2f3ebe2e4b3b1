#pragma once
// The unlock state of the top arrow tier: the highest tier ever made, which sets the board's
// size. Only the tier and the board size are here so far; the new-tier panel and its reward come
// with the unlock panels.
#include <cstdint>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace quiver {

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

  void SetGridMerge(GridMerge* board);
  // A merge made `tier`: a new top tier is stored and, 0.2 s later, the board is redrawn.
  void CheckNewArrow(int32_t tier);
  // The size for the top tier (the last entry beyond the list); a default size without entries.
  GridSizeData GetGridSize() const;

 protected:
  void Awake() override;
};

}  // namespace quiver
