#pragma once
// The per-physics-step scale and rotation blends of the bumps' routine modes and of the appear
// and disappear effects. Each takes its target by Ref and ends quietly when the target is gone.
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/time/Routine.h"

namespace quiver {

// Local scale from `start` to `end`: at once and then after every physics step, with a timer
// growing by the physics step length, while the timer is at most `duration`:
// start + (end - start) * clamp01(curve(timer / duration)); then `end` exactly.
engine::Routine BlendLocalScale(engine::Ref<engine::Transform> target, engine::Vector3 start, engine::Vector3 end,
                                float duration, engine::AnimationCurve curve);

// The same for local Euler angles, each angle interpolated on its own (no shortest-path wrap).
engine::Routine BlendLocalEuler(engine::Ref<engine::Transform> target, engine::Vector3 start, engine::Vector3 end,
                                float duration, engine::AnimationCurve curve);

}  // namespace quiver
