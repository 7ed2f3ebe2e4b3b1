/*
 * Routes the track's outside calls to whichever owner is present: tuning comes from TrackState, a
 * loss goes to the handler and otherwise to GameStates, and arrow modes are added to the shooter's
 * flags.
 */
#include "game/track/TrackServices.h"

#include "core/base/FlagsHelper.h"
#include "engine/log/Log.h"
#include "game/common/GameStates.h"
#include "game/runner/PlayerShooter.h"
#include "game/track/TrackState.h"

namespace quiver {

TrackServices::GateVariables& TrackServices::Variables() {
  if (TrackState* state = TrackState::Find()) return state->variables;
  // No engine (or one shutting down): the designed defaults, fresh for each caller.
  thread_local GateVariables defaults;
  // The reset wipes whatever an earlier caller wrote through the reference, so without an engine
  // such writes last only until the next call on this thread.
  defaults = GateVariables{};
  return defaults;
}

void TrackServices::Lose(bool immediate) {
  if (loseHandler) {
    loseHandler(immediate);
    return;
  }
  if (GameStates* states = GameStates::I()) {
    states->Lose(immediate);
    return;
  }
  engine::Log::Warning("TrackServices.Lose: no state machine; the run goes on");
}

namespace {
void AddMode(PlayerShooter::ShootMode mode) {
  PlayerShooter* shooter = PlayerShooter::I();
  if (!shooter) return;
  FlagsHelper::Set(shooter->CurrentShootMode, mode);
}
}  // namespace

void TrackServices::BigBullets() { AddMode(PlayerShooter::ShootMode::BigBullets); }
void TrackServices::FireBullets() { AddMode(PlayerShooter::ShootMode::FireBullets); }

}  // namespace quiver
