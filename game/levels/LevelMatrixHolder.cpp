/*
 * Turns a level index into a list of piece names by sorting it into boss, bonus or normal and
 * picking a row from the matching list. GetLevel does the choosing, WrapIndex keeps the row number
 * inside the list once the authored rows run out, and stored completion counts pick the end piece
 * of boss and normal levels. The Completed methods advance those counts, so the next GetLevel sees
 * them. GenerateList is separate authoring work that rebuilds the normal rows.
 */
#include "game/levels/LevelMatrixHolder.h"

#include <algorithm>

#include "core/base/ListExtensions.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Object.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelMatrixManager.h"

using namespace engine;

namespace quiver {

LevelMatrixHolder* LevelMatrixHolder::Instance() {
  if (!instance_) instance_ = Ref<LevelMatrixHolder>(Object::FindObjectOfType<LevelMatrixHolder>());
  return instance_.get();
}

// With a period of 4 the boss indices are 3, 7, 11 and so on, the last of each group of four. A
// period of 0 or less turns boss levels off and is tested first, so % never divides by zero.
bool LevelMatrixHolder::IsBossLevel(int levelIndex, int bossLevelPeriod) {
  return bossLevelPeriod > 0 && levelIndex % bossLevelPeriod == bossLevelPeriod - 1;
}

// With first level 10 and period 8 the bonus indices are 10, 18, 26. The subtraction is done in
// long long so that a strongly negative firstBonusLevel cannot overflow it.
bool LevelMatrixHolder::IsBonusLevel(int levelIndex, int firstBonusLevel, int bonusLevelPeriod) {
  return bonusLevelPeriod > 0 && levelIndex >= firstBonusLevel &&
         (static_cast<long long>(levelIndex) - firstBonusLevel) % bonusLevelPeriod == 0;
}

int LevelMatrixHolder::ReadCount(const char* key) {
  const int count = PlayerPrefs::GetInt(key, 0);
  if (count >= 0 && count <= LevelManager::kMaxLevelIndex) return count;
  // Completions are counted up from here: a stored INT_MAX must not overflow.
  const int clamped = std::clamp(count, 0, LevelManager::kMaxLevelIndex);
  Log::Warning(std::string("LevelMatrixHolder: stored ") + key + " is " + std::to_string(count) + "; reading it as " +
               std::to_string(clamped));
  return clamped;
}

int LevelMatrixHolder::WrapIndex(int i, int count, const std::vector<IntPair>& intervals, const char* what) {
  if (count <= 0) {
    Log::Error(std::string("LevelMatrixHolder: no ") + what + " rows; the level gets no row");
    return -1;
  }
  // Rows are played once in order before any wrapping; callers pass an index of at least 0.
  if (i < count) return i;
  if (intervals.empty()) {
    Log::Error(std::string("LevelMatrixHolder: ") + what + " rows used up and no random intervals; cycling over all rows");
    return i % count;
  }
  // Drawn anew on each call, so with several intervals the same level index can give different
  // rows.
  const IntPair pair = ListExtensions::GetSingleRandomElement(intervals);
  if (pair.y <= pair.x) {
    Log::Error(std::string("LevelMatrixHolder: ") + what + " interval (" + std::to_string(pair.x) + ", " +
               std::to_string(pair.y) + ") is empty; cycling over all rows");
    return i % count;
  }
  // Past the end, counting restarts at the interval's first row. For i = 12, count = 10 and
  // interval (4, 8) this gives 4 + 2 % 4 = row 6.
  const int wrapped = pair.x + ((i - count) % (pair.y - pair.x));
  if (wrapped < 0 || wrapped >= count) {
    Log::Error(std::string("LevelMatrixHolder: ") + what + " interval (" + std::to_string(pair.x) + ", " +
               std::to_string(pair.y) + ") reaches past the rows; cycling over all rows");
    return i % count;
  }
  return wrapped;
}

std::vector<std::string> LevelMatrixHolder::GetLevel(int levelIndex) {
  // Returns before any flag is set or count read, and adds no end piece: the test row is played
  // exactly as written.
  if (testLevelActive) {
    if (testLevel.empty()) {
      Log::Error("LevelMatrixHolder: testLevelActive without a test row; the level gets no pieces");
      return {};
    }
    return testLevel.front().GetLevel();
  }
  int L = levelIndex;
  if (L < 0 || L > LevelManager::kMaxLevelIndex) {
    L = std::clamp(L, 0, LevelManager::kMaxLevelIndex);
    Log::Warning("LevelMatrixHolder: level index " + std::to_string(levelIndex) + " is out of range; using " +
                 std::to_string(L));
  }
  LevelManager* manager = LevelManager::I();
  // Content is clamped at load; a value set otherwise must not overflow the sums below either.
  const int firstBonus = std::clamp(firstBonusLevel, 0, LevelManager::kMaxLevelIndex);
  const bool bossTest = IsBossLevel(L, bossLevelPeriod);
  const bool bonusTest = IsBonusLevel(L, firstBonus, bonusLevelPeriod);

  // Tested before bonus, so an index that is both becomes a boss level. With the default periods
  // they never meet: bonus indices leave remainder 2 when divided by 4, boss indices 3.
  if (bossTest) {
    if (manager) manager->isBossLevel = true;
    completedBossLevelCount = ReadCount("completed_boss_level");
    // The boss row follows from the level index alone: L = 11 with period 4 gives 11 / 4 = 2, the
    // third row. The end piece below follows the count of completed bosses instead.
    const int i = WrapIndex(L / bossLevelPeriod, static_cast<int>(bossLevels.size()), randomBossLevelIntervals, "boss");
    std::vector<std::string> pieces;
    if (i >= 0) pieces = bossLevels[static_cast<size_t>(i)].GetLevel();
    const int ends = static_cast<int>(bossLevelEndPieces.size());
    if (ends == 0) {
      Log::Error("LevelMatrixHolder: no boss end pieces; the boss level ends without one");
      return pieces;
    }
    int count = completedBossLevelCount;
    // With 3 end pieces, counts 0 to 2 use them in turn; a count of 3 means all have been beaten,
    // sets the flag and wraps back to piece 0.
    if (count >= ends) {
      if (manager) manager->isBossesCompleted = true;
      count %= ends;
    }
    pieces.push_back(bossLevelEndPieces[static_cast<size_t>(count)]);
    return pieces;
  }

  if (bonusTest) {
    if (manager) {
      manager->isBossLevel = true;
      manager->isBonusLevel = true;
    }
    completedBonusLevelCount = ReadCount("completed_bonus_level");
    // L = 18 with first level 10 and period 8 gives 8 / 8 = 1, the second bonus row. Unlike the
    // other kinds, a bonus level gets no end piece added.
    const int i = WrapIndex((L - firstBonus) / bonusLevelPeriod, static_cast<int>(bonusLevels.size()),
                            randomBonusLevelIntervals, "bonus");
    if (i < 0) return {};
    return bonusLevels[static_cast<size_t>(i)].GetLevel();
  }

  completedHexaEndCount = ReadCount("completed_hexa_end");
  const int bosses = bossLevelPeriod > 0 ? L / bossLevelPeriod : 0;
  // Counts the bonus levels before L, the + 1 being the first one. For L = 12 with the defaults
  // there are 3 bosses (3, 7, 11) and 1 bonus (10), so the normal row is 12 - 3 - 1 = 8 and no
  // normal row is skipped.
  const int bonuses = (L - firstBonus < 1 || bonusLevelPeriod <= 0) ? 0 : (L - firstBonus) / bonusLevelPeriod + 1;
  const int i = WrapIndex(std::max(0, L - bosses - bonuses), static_cast<int>(levels.size()), randomLevelIntervals,
                          "normal");
  std::vector<std::string> pieces;
  if (i >= 0) {
    lastIndex = i;
    pieces = levels[static_cast<size_t>(i)].GetLevel();
  }
  if (hexaEndPieces.empty()) {
    Log::Error("LevelMatrixHolder: no level end pieces; the level ends without one");
    return pieces;
  }
  // Holds on the last piece instead of wrapping: 5 completions with 3 pieces give index 2. The
  // cast relies on ReadCount never returning a negative number.
  const size_t end = std::min(static_cast<size_t>(completedHexaEndCount), hexaEndPieces.size() - 1);
  pieces.push_back(hexaEndPieces[end]);
  return pieces;
}

void LevelMatrixHolder::BossLevelCompleted() {
  // Counts up from the store, not from the member, which may not have been read yet in this scene.
  completedBossLevelCount = ReadCount("completed_boss_level") + 1;
  PlayerPrefs::SetInt("completed_boss_level", completedBossLevelCount);
}

void LevelMatrixHolder::HexaEndCompleted() {
  completedHexaEndCount = ReadCount("completed_hexa_end") + 1;
  PlayerPrefs::SetInt("completed_hexa_end", completedHexaEndCount);
  // Raised after the store is written, so handlers that read the count get the new one.
  OnHexaEndCompleted.Invoke();
}

void LevelMatrixHolder::BonusLevelCompleted() {
  completedBonusLevelCount = ReadCount("completed_bonus_level") + 1;
  PlayerPrefs::SetInt("completed_bonus_level", completedBonusLevelCount);
}

IntPair LevelMatrixHolder::GetClimaxCountRange(int completedCount) const {
  if (climaxMinMaxCounts.empty()) {
    Log::Error("LevelMatrixHolder: no climax count ranges; using (1, 10)");
    return {1, 10};
  }
  const size_t at = std::min(static_cast<size_t>(std::max(0, completedCount)), climaxMinMaxCounts.size() - 1);
  return climaxMinMaxCounts[at];
}

void LevelMatrixHolder::GenerateList() {
  // Unlike the random intervals, these ranges include y: (0, 10) keeps eleven rows. Rows are
  // copied range by range, so overlapping ranges keep a row twice. With the switch off, generated
  // rows are added to the existing ones.
  if (shouldRecreate) {
    std::vector<LevelInFinalList> kept;
    for (const IntPair& range : levelsToKeep)
      for (int row = std::max(0, range.x); row <= range.y && row < static_cast<int>(levels.size()); ++row)
        kept.push_back(levels[static_cast<size_t>(row)]);
    levels = std::move(kept);
  }
  LevelMatrixManager* manager = LevelMatrixManager::Instance();
  if (!manager) {
    Log::Error("LevelMatrixHolder.GenerateList: no LevelMatrixManager; nothing generated");
    return;
  }
  for (const auto& generated : manager->GetPiecesList(repeatTime)) {
    LevelInFinalList row;
    for (size_t slot = 0; slot < generated.size(); ++slot) {
      if (generated[slot] && !generated[slot]->pieceObj.empty()) {
        Log::Debug("valid");
        row.Set(static_cast<int>(slot), generated[slot]->pieceObj, generated[slot]->moduleColor);
      } else {
        Log::Debug("not valid");
      }
    }
    // A row with nothing in its first slot is dropped, even if later slots are filled. Gaps
    // further along are kept, as LevelInFinalList::GetLevel skips empty slots.
    if (row.pieceObj0.empty()) continue;
    levels.push_back(row);
  }
}

}  // namespace quiver
