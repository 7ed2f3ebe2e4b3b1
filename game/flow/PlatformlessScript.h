#pragma once
// A track piece without physics props.
#include "game/flow/LevelGenerationElement.h"

namespace quiver {

class PlatformlessScript : public LevelGenerationElement {};

}  // namespace quiver
