#pragma once

namespace engine {

// Points of one frame where engine services (physics, tweens, animators, input, render, prefs) hook
// in. One frame, in order:
//   while the fixed-step accumulator allows: behaviours' FixedUpdate, FixedUpdate hooks,
//     PhysicsStep hooks (the step and its trigger/collision callbacks), physics-step routines
//   Input -> Start of new components -> behaviours' Update -> Update hooks -> routines (next
//   frame, seconds, until/while) -> Animation -> behaviours' LateUpdate -> LateUpdate hooks ->
//   Render -> end-of-frame routines -> EndOfFrame hooks -> deferred destroys -> scene activation
//   -> FrameEnd hooks (the preference store commits here)
enum class FramePhase { FixedUpdate, PhysicsStep, Input, Update, Animation, LateUpdate, Render, EndOfFrame, FrameEnd };

}  // namespace engine
