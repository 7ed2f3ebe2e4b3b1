/*
 * Hands out the listed pieces in two phases: index walks the list once, and after that each call
 * draws among the randomizable entries. ClearIndex restarts the ordered pass but leaves
 * lastRandomPiece as it was.
 */
#include "game/levels/LevelUnit.h"

#include "engine/math/Random.h"
#include "game/levels/LevelModule.h"

using namespace engine;

namespace quiver {

std::optional<LevelPieceContainer> LevelUnit::GetPiece(int levelIndex) {
  (void)levelIndex;
  LevelPieceContainer container;
  if (std::shared_ptr<LevelModule> module = levelModule.lock()) container.moduleColor = module->moduleColorOnMatrix;
  const int count = static_cast<int>(unitPieces.size());
  if (index < count) {
    container.unitListIndex = index;
    container.pieceObj = unitPieces[static_cast<size_t>(index)].piece;
    ++index;
    return container;
  }
  std::vector<int> candidates;
  for (int k = 0; k < count; ++k) {
    const PiecesAndRandomizable& entry = unitPieces[static_cast<size_t>(k)];
    if (!entry.isRandomizable) continue;
    // Names are compared, so a duplicate entry of the last piece is passed over too. A list of one
    // entry may repeat.
    if (count > 1 && entry.piece == lastRandomPiece) continue;
    candidates.push_back(k);
  }
  if (candidates.empty()) return std::nullopt;
  const int pick = candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
  container.unitListIndex = pick;
  container.pieceObj = unitPieces[static_cast<size_t>(pick)].piece;
  // Ordered pieces are not recorded here.
  lastRandomPiece = container.pieceObj;
  return container;
}

}  // namespace quiver
