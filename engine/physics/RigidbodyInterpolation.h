#pragma once

namespace engine {

// How a body's Transform is posed between physics steps, on frames without a step.
//   None         the pose of the last step
//   Interpolate  blended between the last two steps (one step behind, smooth)
//   Extrapolate  the last step's pose carried forward by the velocity
enum class RigidbodyInterpolation { None = 0, Interpolate = 1, Extrapolate = 2 };

}  // namespace engine
