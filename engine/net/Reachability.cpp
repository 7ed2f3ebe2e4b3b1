/*
 * Reads and writes one reachability value held by the current NetState, under its mutex; with no
 * current state, reads answer local network and writes are dropped.
 */
#include "engine/net/Reachability.h"

#include "engine/net/NetState.h"

namespace engine {

NetworkReachability Reachability::internetReachability() {
  auto state = NetState::Current();
  if (!state) return NetworkReachability::ReachableViaLocalAreaNetwork;
  std::lock_guard lock(state->mutex);
  return state->reachability;
}

void Reachability::Set(NetworkReachability reachability) {
  if (auto state = NetState::Current()) {
    std::lock_guard lock(state->mutex);
    state->reachability = reachability;
  }
}

}  // namespace engine
