/*
 * Forwards key queries to Input when QUIVER_DEVELOPER is on and otherwise answers false without
 * reading any input state.
 */
#include "engine/input/DeveloperKeys.h"

#include "engine/input/Input.h"

namespace engine {

bool DeveloperKeys::GetKeyDown(KeyCode key) {
#if QUIVER_DEVELOPER
  return Input::GetKeyDown(key);
#else
  (void)key;
  return false;
#endif
}

bool DeveloperKeys::GetKey(KeyCode key) {
#if QUIVER_DEVELOPER
  return Input::GetKey(key);
#else
  (void)key;
  return false;
#endif
}

}  // namespace engine
