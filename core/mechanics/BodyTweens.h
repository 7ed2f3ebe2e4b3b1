#pragma once
// Rigid-body move and rotate tweens advanced in physics steps, in the tweening library's eases
// and rotate modes. A small stand-in for the library's own rigid-body tweens so the movers do not
// wait on them; both end quietly when the body is gone.
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/RotateMode.h"

namespace engine {
class Rigidbody;
}

namespace quiver {

// After `delay` seconds of physics steps (negative counts as 0), moves the body from where it
// then is to `target` over `duration`, eased.
engine::Routine TweenBodyMove(engine::Ref<engine::Rigidbody> body, engine::Vector3 target, float duration, float delay,
                              engine::Ease ease);
// The same for the rotation; `endValue` is read by `mode` (Euler end angles, or angles added
// about the world or the body's own axes).
engine::Routine TweenBodyRotate(engine::Ref<engine::Rigidbody> body, engine::Vector3 endValue, float duration,
                                float delay, engine::Ease ease, engine::RotateMode mode);

}  // namespace quiver
