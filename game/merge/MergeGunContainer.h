#pragma once
// One bow tier of the merge phase's meter, in tier order.
#include <cstdint>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace quiver {

struct MergeGunContainer {
  std::string bowTemplate;  // template of the bow object
  int32_t minLevelTotal = 0;  // the meter total at which the tier is reached
  engine::Ref<engine::GameObject> spriteObjThis;  // the bar's picture of this tier as the current one
  engine::Ref<engine::GameObject> spriteObjNext;  // ... and as the next one
};

}  // namespace quiver
