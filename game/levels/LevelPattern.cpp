/*
 * Decides when a special level is due and which of its rows to play, with progress kept in
 * PlayerPrefs under a key made from uniqueIdentifier. Init must run before anything uses Key(), or
 * patterns would share one count. GetPieces picks a row from the stored count and leaves it to the
 * level's onEndReached to save the next one.
 */
#include "game/levels/LevelPattern.h"

#include <algorithm>

#include "core/base/ListExtensions.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelScript.h"

using namespace engine;

namespace quiver {

void LevelPattern::Init(int identifierIndex) {
  uniqueIdentifier = identifierIndex;
  if (overrideLevelIndex) {
    usedCount = overridingIndex;
    PlayerPrefs::SetInt(Key(), usedCount);
  }
}

int LevelPattern::GetUsedCount() {
  usedCount = PlayerPrefs::GetInt(Key(), 0);
  if (usedCount < 0) {
    Log::Warning("LevelPattern: stored " + Key() + " is " + std::to_string(usedCount) + "; reading it as 0");
    usedCount = 0;
  }
  return usedCount;
}

// First 5 with interval 10 is due at 5, 15, 25. An interval of -1 leaves remainder 0 for every
// distance, hence every level; 0 is handled apart because % 0 is undefined.
bool LevelPattern::CanBeUsed(int levelIndex) const {
  const long long d = static_cast<long long>(levelIndex) - firstShowUpIndex;
  if (d < 0) return false;
  if (repeatInterval == 0) return d == 0;
  return d % repeatInterval == 0;
}

std::vector<std::string> LevelPattern::GetPieces() {
  int i = GetUsedCount();
  const int rows = static_cast<int>(levelList.size());
  if (rows == 0) {
    Log::Error("LevelPattern " + Key() + ": the pattern has no rows; the level gets no pieces");
    return {};
  }
  if (i >= rows) {
    if (randomizableLevelIntervals.empty()) {
      // No interval to draw from: cycle over the rows rather than read past them.
      Log::Error("LevelPattern " + Key() + ": rows used up and no random intervals; cycling over the rows");
      i %= rows;
    } else {
      const IntPair pair = ListExtensions::GetSingleRandomElement(randomizableLevelIntervals);
      const int r = Random::Range(pair.x, pair.y);
      // Keeps a draw from an interval reaching outside levelList within its rows.
      i = std::clamp(r, 0, rows - 1);
    }
  }
  // Only in memory: GetUsedCount reads the store again. With 2 stored, row 2 is played and 3 is
  // saved at the end; a level abandoned earlier gets row 2 again.
  usedCount += 1;
  LevelManager* manager = LevelManager::I();
  LevelScript* level = manager ? manager->CurrentLevel.get() : nullptr;
  if (level) {
    // Only reaching the end of the spline spends the row; the values are captured, not the
    // pattern, which may be gone by then.
    const std::string key = Key();
    const int count = usedCount;
    level->onEndReached.Add(level, [key, count] { PlayerPrefs::SetInt(key, count); });
  } else {
    Log::Warning("LevelPattern " + Key() + ": no current level; the used count will not advance");
  }
  return levelList[static_cast<size_t>(i)].GetLevel();
}

}  // namespace quiver
