#pragma once
// Chooses the pieces of a level: the first due pattern, otherwise the level matrix with the level
// index less the pattern levels played.
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "game/levels/LevelPattern.h"
#include "game/levels/LevelPatternType.h"

namespace quiver {

class LevelPiecesProvider : public engine::Behaviour {
 public:
  std::vector<LevelPattern> levelPatterns;  // in priority order
  bool overrideNormalLevelIndex = false;    // not read
  int overridingIndex = 1;                  // not read
  LevelPatternType curLevelPattern = LevelPatternType::Normal;  // the type chosen last

  // The pieces (template names) of level `totalIndex` (LevelManager.LevelIndex).
  std::vector<std::string> GetLevel(int totalIndex);
  LevelPatternType GetCurrentLevelType() const { return curLevelPattern; }
  // LevelManager.LevelIndex less the used counts of every pattern.
  int GetNormalLevelCount();

 protected:
  // Numbers the patterns.
  void Awake() override;
};

}  // namespace quiver
