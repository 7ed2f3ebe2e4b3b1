#pragma once
// How to play one component of a tween template: on which object, how strongly, for how long.
// A plain record; TweenController consumes it and the effect modules carry it.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace quiver {

struct TweenPlayInstruction {
  engine::Ref<engine::Component> targetComponent;  // the object to animate
  float customMultiplier = 1.f;                    // the magnitude
  bool useCustomDuration = false;
  float customDuration = -1.f;  // seconds; used (at least 0) only with useCustomDuration
};

}  // namespace quiver
