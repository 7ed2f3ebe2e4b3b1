#pragma once
// A track piece without physics props.
#include "game/levels/LevelGenerationElement.h"

namespace quiver {

class PlatformlessScript : public LevelGenerationElement {};

}  // namespace quiver
