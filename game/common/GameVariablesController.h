#pragma once
// The scene's global tuning. Only the value the classic boss reads is here so far; the arrow,
// gate and climax tuning come with their users.
#include <cstdint>
#include <vector>

#include "core/base/Singleton.h"

namespace quiver {

class GameVariablesController : public Singleton<GameVariablesController> {
 public:
  std::vector<float> highScoreValuePerClimaxComplete;  // best distance by completed level ends
  int32_t BossHealthAfterCompleteAll = 2000;  // classic boss count once every boss level is done
};

}  // namespace quiver
