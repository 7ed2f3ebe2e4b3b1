#pragma once
// A scheduled kind of special level: due at `firstShowUpIndex` and every `repeatInterval` levels
// after it, playing its own rows in order and then rows drawn from its random intervals.
#include <string>
#include <vector>

#include "game/common/IntPair.h"
#include "game/levels/LevelInFinalList.h"
#include "game/levels/LevelPatternType.h"

namespace quiver {

struct LevelPattern {
  LevelPatternType type = LevelPatternType::Normal;
  int firstShowUpIndex = 0;  // first level index at which the pattern is due
  // Due every repeatInterval levels after the first: 0 means only at the first, -1 at every level.
  int repeatInterval = 0;
  std::vector<LevelInFinalList> levelList;  // the pattern's own rows, in play order
  bool overrideLevelIndex = false;  // development: force the used count to overridingIndex at start
  int overridingIndex = 1;
  std::vector<IntPair> randomizableLevelIntervals;  // (x, y): rows x..y-1, once levelList is used up
  int uniqueIdentifier = 0;  // position in the provider's list; names the stored count
  int usedCount = 0;         // rows of the pattern played to the end of their spline

  // Numbers the pattern; with the override switch the stored used count is forced.
  void Init(int identifierIndex);
  // The stored used count ("levelPattern" + uniqueIdentifier), also kept in usedCount. A negative
  // stored value reads as 0.
  int GetUsedCount();
  bool CanBeUsed(int levelIndex) const;
  // The pieces of the next row. The used count is stored one higher only when the current level
  // reaches the end of its spline.
  std::vector<std::string> GetPieces();
  LevelPatternType GetPatternType() const { return type; }

  std::string Key() const { return "levelPattern" + std::to_string(uniqueIdentifier); }
};

}  // namespace quiver
