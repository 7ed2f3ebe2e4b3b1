#pragma once
// The prop the opened level-end chest shows: the next buff to unlock, or the bow level-up.
#include <string>

#include "engine/scene/Behaviour.h"

namespace quiver {

class ModifierChestCollectedHolder : public engine::Behaviour {
 public:
  std::string x2Buff, x3Buff, flameBuff, frostBuff, rankUpBuff, lightningBuff, gunLevelUp;  // prop templates

  // False when there is nothing to show.
  bool CreateCollectible();
};

}  // namespace quiver
