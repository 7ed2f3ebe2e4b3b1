#include "game/track/FarthestPointFlagger.h"

#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "game/flow/GameVariablesController.h"

using namespace engine;

namespace quiver {

void FarthestPointFlagger::RearrangeFarthestDistance() {
  const int k = PlayerPrefs::GetInt("completed_hexa_end", 1);
  GameVariablesController* variables = GameVariablesController::I();
  const int at = k - 1;
  if (variables && at >= 0 && at < static_cast<int>(variables->highScoreValuePerClimaxComplete.size())) {
    farthestDistance = variables->highScoreValuePerClimaxComplete[static_cast<size_t>(at)];
    PlayerPrefs::SetString(farthestPrefName, std::to_string(farthestDistance));
  } else {
    farthestDistance = 0.f;
    PlayerPrefs::SetString(farthestPrefName, "0");
  }
}

}  // namespace quiver
