#pragma once
// The game state as the run reads it.
#include "game/common/GameStates.h"

namespace quiver::runner {

using State = GameState;

inline State CurrentState() { return GameStates::Current(); }
inline bool InState(State s) { return GameStates::Is(s); }
inline bool InRunOrFPS() { return InState(State::Runner) || InState(State::FPS); }

}  // namespace quiver::runner
