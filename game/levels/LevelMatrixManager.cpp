/*
 * Produces the raw rows that LevelMatrixHolder::GenerateList turns into matrix rows, by asking
 * each holder's entries for one piece each, pass after pass.
 */
#include "game/levels/LevelMatrixManager.h"

#include "engine/scene/Object.h"

using namespace engine;

namespace quiver {

LevelMatrixManager* LevelMatrixManager::Instance() {
  if (!instance_) instance_ = Ref<LevelMatrixManager>(Object::FindObjectOfType<LevelMatrixManager>());
  return instance_.get();
}

std::vector<std::vector<std::optional<LevelPieceContainer>>> LevelMatrixManager::GetPiecesList(int repeatTime) {
  // All holders are rebuilt and their indices cleared before the first piece is drawn.
  for (LevelElementHolder& holder : holders) holder.RebuildEntries();
  for (LevelElementHolder& holder : holders) holder.ClearIndices();
  std::vector<std::vector<std::optional<LevelPieceContainer>>> rows;
  for (int r = 0; r < repeatTime; ++r) {
    for (size_t h = 0; h < holders.size(); ++h) {
      const int rowIndex = static_cast<int>(h) + r * repeatTime;
      std::vector<std::optional<LevelPieceContainer>> row;
      for (const auto& entry : holders[h].entries) row.push_back(entry->GetPiece(rowIndex));
      // Only a holder without entries is dropped here. A row whose entries all gave nothing still
      // counts as filled and is passed on.
      if (!row.empty()) rows.push_back(std::move(row));
    }
  }
  return rows;
}

}  // namespace quiver
