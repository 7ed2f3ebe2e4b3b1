#pragma once
// One generated slot of a matrix row: the piece and the colour it shows in the editor's matrix.
#include <string>

#include "engine/math/Color.h"

namespace quiver {

struct LevelPieceContainer {
  std::string pieceObj;  // engine template name
  int unitListIndex = 0;
  engine::Color moduleColor{0.5f, 0.5f, 0.5f, 1.f};
};

}  // namespace quiver
