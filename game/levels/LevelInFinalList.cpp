/*
 * Stores a level row as eight numbered slots, each a piece name with a colour, and converts
 * between that form and a plain list of names. FromPieces fills the slots from the front through
 * Set, and GetLevel reads them back through Piece, leaving out empty ones.
 */
#include "game/levels/LevelInFinalList.h"

#include "engine/log/Log.h"
#include "game/levels/LevelMatrixHolder.h"

using namespace engine;

namespace quiver {

// An index outside 0..7 is ignored without a message.
void LevelInFinalList::Set(int tempIndex, std::string tempObj, Color tempColor) {
  switch (tempIndex) {
    case 0: pieceObj0 = std::move(tempObj); color0 = tempColor; break;
    case 1: pieceObj1 = std::move(tempObj); color1 = tempColor; break;
    case 2: pieceObj2 = std::move(tempObj); color2 = tempColor; break;
    case 3: pieceObj3 = std::move(tempObj); color3 = tempColor; break;
    case 4: pieceObj4 = std::move(tempObj); color4 = tempColor; break;
    case 5: pieceObj5 = std::move(tempObj); color5 = tempColor; break;
    case 6: pieceObj6 = std::move(tempObj); color6 = tempColor; break;
    case 7: pieceObj7 = std::move(tempObj); color7 = tempColor; break;
    default: break;
  }
}

// Points into this row, so the pointer is valid only as long as the row is; null for an index
// outside 0..7.
const std::string* LevelInFinalList::Piece(int index) const {
  switch (index) {
    case 0: return &pieceObj0;
    case 1: return &pieceObj1;
    case 2: return &pieceObj2;
    case 3: return &pieceObj3;
    case 4: return &pieceObj4;
    case 5: return &pieceObj5;
    case 6: return &pieceObj6;
    case 7: return &pieceObj7;
    default: return nullptr;
  }
}

// Gaps close up: slots "A", "", "B" give two names, so a position in the result need not be a slot
// index.
std::vector<std::string> LevelInFinalList::GetLevel() const {
  std::vector<std::string> pieces;
  for (int i = 0; i < kSlotCount; ++i)
    if (const std::string* piece = Piece(i); piece && !piece->empty()) pieces.push_back(*piece);
  return pieces;
}

bool LevelInFinalList::GetIsColorActive() const {
  LevelMatrixHolder* holder = LevelMatrixHolder::Instance();
  return holder && holder->canChangeColor;
}

LevelInFinalList LevelInFinalList::FromPieces(const std::vector<std::string>& pieces) {
  LevelInFinalList row;
  if (pieces.size() > static_cast<size_t>(kSlotCount))
    Log::Warning("LevelInFinalList: a row holds at most 8 pieces; " + std::to_string(pieces.size() - kSlotCount) +
                 " dropped");
  // Stops at the shorter of the two: ten names fill eight slots and lose the last two, while three
  // names leave slots 3 to 7 at their defaults.
  for (int i = 0; i < kSlotCount && i < static_cast<int>(pieces.size()); ++i) row.Set(i, pieces[i], kGrey);
  return row;
}

}  // namespace quiver
