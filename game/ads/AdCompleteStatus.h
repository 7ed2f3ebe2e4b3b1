#pragma once

namespace quiver {

// The result of one rewarded advertisement, as the facade reports it to its listener.
enum class AdCompleteStatus {
  NONE = 0,
  SUCCESS = 1,  // the reward was earned
  FAIL = 2,     // the advertisement failed to show
  ESCAPE = 3,   // the advertisement closed before a reward was reported
};

}  // namespace quiver
