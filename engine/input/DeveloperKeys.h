#pragma once
// Keyboard shortcuts of developer builds (QUIVER_DEVELOPER). In other builds every query is false,
// so no shortcut can reach a player.
#include "engine/input/KeyCode.h"

namespace engine {

class DeveloperKeys {
 public:
  static constexpr bool enabled() {
#if QUIVER_DEVELOPER
    return true;
#else
    return false;
#endif
  }
  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
};

}  // namespace engine
