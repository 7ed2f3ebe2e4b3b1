/*
 * Chooses who supplies a level: the matrix's test row first, then the first due pattern in list
 * order, otherwise the matrix.
 */
#include "game/levels/LevelPiecesProvider.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelMatrixHolder.h"

using namespace engine;

namespace quiver {

void LevelPiecesProvider::Awake() {
  // The list position names the stored count, so reordering levelPatterns hands one pattern's
  // progress to another.
  for (size_t i = 0; i < levelPatterns.size(); ++i) levelPatterns[i].Init(static_cast<int>(i));
}

std::vector<std::string> LevelPiecesProvider::GetLevel(int totalIndex) {
  LevelMatrixHolder* matrix = LevelMatrixHolder::Instance();
  if (matrix && matrix->testLevelActive) return matrix->GetLevel(totalIndex);

  for (LevelPattern& pattern : levelPatterns) {
    if (!pattern.CanBeUsed(totalIndex)) continue;
    curLevelPattern = pattern.type;
    return pattern.GetPieces();
  }

  curLevelPattern = LevelPatternType::Normal;
  int played = std::max(0, PlayerPrefs::GetInt("levelPatternBoss", 0));
  // Levels spent on patterns are taken off the index so that the matrix continues without gaps:
  // index 12 with 3 played asks for matrix level 9.
  for (LevelPattern& pattern : levelPatterns) played += pattern.GetUsedCount();
  if (!matrix) {
    Log::Error("LevelPiecesProvider: no LevelMatrixHolder in the scene; the level gets no pieces");
    return {};
  }
  return matrix->GetLevel(std::max(0, totalIndex - played));
}

int LevelPiecesProvider::GetNormalLevelCount() {
  LevelManager* manager = LevelManager::I();
  int count = manager ? manager->LevelIndex : 0;
  // Uses stored counts, so a pattern level whose end was not reached is not subtracted.
  for (LevelPattern& pattern : levelPatterns) count -= pattern.GetUsedCount();
  return count;
}

}  // namespace quiver
