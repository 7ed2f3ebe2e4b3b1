#pragma once
// Authoring: a weighted choice among modules. Every module allowed at the row enters the draw
// `multiplier` times; afterwards each allowed module gains 1 and the drawn one drops back to 1.
#include <memory>
#include <vector>

#include "game/levels/ILevelGeneratorEntry.h"
#include "game/levels/LevelModule.h"

namespace quiver {

class PatternType : public ILevelGeneratorEntry {
 public:
  std::vector<std::shared_ptr<LevelModule>> levelModules;

  std::optional<LevelPieceContainer> GetPiece(int levelIndex) override;
  void ClearIndex() override;
};

}  // namespace quiver
