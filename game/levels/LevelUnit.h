#pragma once
// Authoring: a list of pieces given in order once, then at random among the randomizable ones
// (never the same random piece twice in a row when there is a choice).
#include <memory>
#include <string>
#include <vector>

#include "game/levels/ILevelGeneratorEntry.h"

namespace quiver {

class LevelModule;

struct PiecesAndRandomizable {
  bool isRandomizable = true;
  std::string piece;  // engine template name
};

class LevelUnit : public ILevelGeneratorEntry {
 public:
  std::vector<PiecesAndRandomizable> unitPieces;
  std::weak_ptr<LevelModule> levelModule;  // the module it belongs to, or none
  int index = 0;                           // next piece in authored order
  std::string lastRandomPiece;

  std::optional<LevelPieceContainer> GetPiece(int levelIndex) override;
  void ClearIndex() override { index = 0; }
};

}  // namespace quiver
