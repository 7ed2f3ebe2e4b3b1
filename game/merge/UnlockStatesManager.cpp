/*
 * Tracks the highest arrow tier reached and derives the board size from it. CheckNewArrow stores a
 * new record, and ArrowUnlock then shows the panel and redraws the board after a short delay with
 * input off. GetGridSize reads the same maxArrowTier, which is raised before that redraw.
 */
#include "game/merge/UnlockStatesManager.h"

#include <algorithm>
#include <string>

#include "core/base/UtilityRoutines.h"
#include "engine/input/DeveloperKeys.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/UIInput.h"
#include "game/common/GameStates.h"
#include "game/merge/ArrowUnlockPanel.h"
#include "game/merge/GridMerge.h"

using namespace engine;

namespace quiver {

void UnlockStatesManager::Awake() {
  Instance = Ref<UnlockStatesManager>(this);
  maxArrowTier = PlayerPrefs::GetInt(kMaxArrowTierKey, 0);
  // GetGridSize casts the tier to an unsigned index, where a negative value would turn huge and
  // select the last size.
  if (maxArrowTier < 0) {
    Log::Warning("UnlockStatesManager: stored max_arrow_tier " + std::to_string(maxArrowTier) + " is negative; using 0");
    maxArrowTier = 0;
    PlayerPrefs::SetInt(kMaxArrowTierKey, 0);
  }
}

void UnlockStatesManager::SetGridMerge(GridMerge* board) { gridMerge = Ref<GridMerge>(board); }

void UnlockStatesManager::CheckNewArrow(int32_t tier) {
  // Only a new record passes: with a maximum of 3, tier 5 is stored and announced, and tier 4 is
  // then ignored. Tier 0 is not announced, since the maximum starts at 0.
  if (maxArrowTier >= tier) return;
  maxArrowTier = tier;
  PlayerPrefs::SetInt(kMaxArrowTierKey, maxArrowTier);
  ArrowUnlock(tier);
}

void UnlockStatesManager::ArrowUnlock(int32_t tierType) {
  UIInput::SetEnabled(false);
  Ref<UnlockStatesManager> self(this);
  auto open = [self, tierType] {
    // Comes before the test of self, so input returns even if this component is gone.
    UIInput::SetEnabled(true);
    if (!self) return;
    if (self->arrowUnlockPanel) self->arrowUnlockPanel->ArrowUnlocked(tierType);
    if (self->gridMerge) self->gridMerge->RedrawGrid();
  };
  if (UtilityRoutines* host = UtilityRoutines::I())
    host->DelayedCall(0.2f, open);
  else
    open();
}

UnlockStatesManager::GridSizeData UnlockStatesManager::GetGridSize() const {
  if (testOverride) return testGridSize;
  if (gridSizePerLevel.empty()) {
    Log::Warning("UnlockStatesManager: no board sizes are set; using the default size");
    return {};
  }
  const size_t last = gridSizePerLevel.size() - 1;
  // Tiers past the end of the list keep the last size: with four entries, tier 9 uses index 3.
  return gridSizePerLevel[std::min(static_cast<size_t>(maxArrowTier), last)];
}

void UnlockStatesManager::Update() {
  if (!engine::DeveloperKeys::enabled() || !GameStates::Is(GameState::Merge) || !arrowUnlockPanel) return;
  using engine::DeveloperKeys;
  using engine::KeyCode;
  const KeyCode keys[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3};
  // Keys 1 to 3 open the panel for tiers 2 to 4 without changing the stored maximum.
  for (int i = 0; i < 3; ++i)
    if (DeveloperKeys::GetKeyDown(keys[i])) arrowUnlockPanel->ArrowUnlocked(i + 2);
}

}  // namespace quiver
