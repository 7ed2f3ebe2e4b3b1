#pragma once
// One authored level: up to eight track pieces (engine template names) in play order. The
// colours only serve the editor's view of the matrix.
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace quiver {

struct LevelInFinalList {
  static constexpr int kSlotCount = 8;
  static constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.f};

  engine::Color color0 = kGrey;
  std::string pieceObj0;
  engine::Color color1 = kGrey;
  std::string pieceObj1;
  engine::Color color2 = kGrey;
  std::string pieceObj2;
  engine::Color color3 = kGrey;
  std::string pieceObj3;
  engine::Color color4 = kGrey;
  std::string pieceObj4;
  engine::Color color5 = kGrey;
  std::string pieceObj5;
  engine::Color color6 = kGrey;
  std::string pieceObj6;
  engine::Color color7 = kGrey;
  std::string pieceObj7;

  // Writes slot `tempIndex` (0..7); any other index does nothing.
  void Set(int tempIndex, std::string tempObj, engine::Color tempColor);
  // A new list of the non-empty pieces, in slot order.
  std::vector<std::string> GetLevel() const;
  // The editor's colour switch of the matrix (LevelMatrixHolder.canChangeColor); false without one.
  bool GetIsColorActive() const;

  // A row of the given pieces from slot 0 on, grey; pieces past the eighth are dropped (logged).
  static LevelInFinalList FromPieces(const std::vector<std::string>& pieces);

 private:
  const std::string* Piece(int index) const;
};

}  // namespace quiver
