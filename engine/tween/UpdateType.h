#pragma once

namespace engine {

// Which pass of the frame advances a tween: the Update hooks, the LateUpdate hooks, or every
// physics step (by the step length).
enum class UpdateType { Normal, Late, Fixed };

}  // namespace engine
