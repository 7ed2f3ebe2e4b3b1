#pragma once
// The scene's global tuning. Only the value the classic boss reads is here so far; the arrow,
// gate and climax tuning come with their users.
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Singleton.h"

namespace quiver {

class GameVariablesController : public Singleton<GameVariablesController> {
 public:
  std::vector<float> highScoreValuePerClimaxComplete;  // best distance by completed level ends
  int32_t BossHealthAfterCompleteAll = 2000;  // classic boss count once every boss level is done
  // The run.
  int32_t playerLayer = 0;             // mask of the player's colliders
  int32_t groundLayer = 0;             // mask of the ground (bow shadows, arrow ground hits)
  float gunRotationSpeed = 50.f;       // how fast a bow turns to its aim in the shooting phase
  float climaxStartToStringDuration = 0.2f;  // share of the climax volley's first holder travel
  float climaxBulletLifetime = 5.f;    // seconds a climax arrow flies
  float climaxBulletSpeed = 30.f;      // speed of a climax arrow
  std::string arrowTrailTemplate;      // template added to every climax arrow
};

}  // namespace quiver
