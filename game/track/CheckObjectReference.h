#pragma once
// Marks the check-mark object of a dartboard or column holder, found among its children.
#include "engine/scene/Component.h"

namespace quiver {

class CheckObjectReference : public engine::Component {};

}  // namespace quiver
