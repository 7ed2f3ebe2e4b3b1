/*
 * Wraps a level unit with the row ranges it may appear in. GetPiece does not consult those ranges;
 * CanGetModule answers that separately, and without ranges says no.
 */
#include "game/levels/LevelModule.h"

#include "engine/log/Log.h"

namespace quiver {

bool LevelModule::CanGetModule(int levelIndex) const {
  for (const IntPair& pair : moduleSpawnableIntervals)
    if (pair.x <= levelIndex && levelIndex <= pair.y) return true;
  return false;
}

std::optional<LevelPieceContainer> LevelModule::GetPiece(int levelIndex) {
  if (!levelUnit) {
    engine::Log::Error("LevelModule: no level unit; no piece");
    return std::nullopt;
  }
  return levelUnit->GetPiece(levelIndex);
}

}  // namespace quiver
