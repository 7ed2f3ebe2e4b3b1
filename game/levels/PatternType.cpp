/*
 * Picks a module by weighted chance and lets it supply the piece, shifting the weights so that a
 * module passed over becomes likelier next time.
 */
#include "game/levels/PatternType.h"

#include "engine/log/Log.h"
#include "engine/math/Random.h"

using namespace engine;

namespace quiver {

std::optional<LevelPieceContainer> PatternType::GetPiece(int levelIndex) {
  std::vector<LevelModule*> allowed;
  std::vector<LevelModule*> candidates;
  for (const auto& module : levelModules) {
    if (!module || !module->CanGetModule(levelIndex)) continue;
    allowed.push_back(module.get());
    for (int k = 0; k < module->multiplier; ++k) candidates.push_back(module.get());
  }
  if (candidates.empty()) {
    Log::Error("PatternType: no module may appear at row " + std::to_string(levelIndex) + "; no piece");
    return std::nullopt;
  }
  LevelModule* drawn = candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
  // The drawn module is raised too, then reset. With weights 1 and 3 the second has a 3 in 4
  // chance; if drawn, the weights become 2 and 1.
  for (LevelModule* module : allowed) module->multiplier += 1;
  drawn->multiplier = 1;
  return drawn->GetPiece(levelIndex);
}

void PatternType::ClearIndex() {
  for (const auto& module : levelModules)
    if (module) module->ClearIndex();
}

}  // namespace quiver
