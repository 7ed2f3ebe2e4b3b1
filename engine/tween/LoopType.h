#pragma once

namespace engine {

// How a looping tween starts its next loop: from the start again, backwards (ping-pong), or from
// where the last loop ended, adding the same change again.
enum class LoopType { Restart, Yoyo, Incremental };

}  // namespace engine
