#pragma once
// Authoring: one slot kind of a generated matrix row (a unit, a module or a weighted pattern of
// modules). Runs only when the matrix is regenerated, never during play.
#include <optional>

#include "engine/math/Color.h"
#include "game/levels/LevelPieceContainer.h"

namespace quiver {

class ILevelGeneratorEntry {
 public:
  virtual ~ILevelGeneratorEntry() = default;
  // The piece for row `levelIndex`; none by default.
  virtual std::optional<LevelPieceContainer> GetPiece(int levelIndex) {
    (void)levelIndex;
    return std::nullopt;
  }
  virtual engine::Color GetColor() { return engine::Color(0.f, 1.f, 0.f, 1.f); }
  virtual void ClearIndex() {}
};

}  // namespace quiver
