#pragma once
// The update points of a follower, as flags: each set flag is one update.
#include <cstdint>

namespace quiver {

enum class FollowerUpdateTypes : int32_t {
  Normal = 2,      // each frame
  Fixed = 4,       // each physics step
  Late = 8,        // each frame, after the per-frame callbacks
  LateFixed = 16,  // after each physics step
  All = 30,
};

}  // namespace quiver
