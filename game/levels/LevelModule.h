#pragma once
// Authoring: a unit that may appear only in some rows, with a weight that grows while it is passed
// over (see PatternType).
#include <memory>
#include <vector>

#include "game/levels/ILevelGeneratorEntry.h"
#include "game/common/IntPair.h"
#include "game/levels/LevelUnit.h"

namespace quiver {

class LevelModule : public ILevelGeneratorEntry {
 public:
  int multiplier = 1;  // current weight
  std::shared_ptr<LevelUnit> levelUnit;
  std::vector<IntPair> moduleSpawnableIntervals;  // rows x..y, both ends included
  engine::Color moduleColorOnMatrix{0.5f, 0.5f, 0.5f, 1.f};

  bool CanGetModule(int levelIndex) const;
  std::optional<LevelPieceContainer> GetPiece(int levelIndex) override;
  void ClearIndex() override {
    if (levelUnit) levelUnit->ClearIndex();
  }
};

}  // namespace quiver
