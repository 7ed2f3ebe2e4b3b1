#pragma once
// What the features see of the game-state machine: the current state, its change event and the
// requests a feature may make (the level's end, the HUD's buttons). The machine itself
// (GameStatesController, game/states) derives from it; features include only this header.
#include "core/base/Singleton.h"
#include "engine/scene/Event.h"
#include "game/common/GameState.h"

namespace quiver {

class GameStates : public Singleton<GameStates> {
 public:
  using State = GameState;

  State CurrentState = State::NONE;  // Merge from creation on
  bool interstitialPast = false;     // set by the advertisement facade
  // Raised with the old and the new state by SetState.
  engine::Event<State, State> OnStateChanged;

  bool CanMerge() const { return CurrentState == State::Merge; }
  bool CanShoot() const { return CurrentState == State::Runner; }

  // The current state, or NONE without a state machine in the scene.
  static State Current() {
    GameStates* states = I();
    return states ? states->CurrentState : State::NONE;
  }
  static bool Is(State state) { return Current() == state; }

  // Sets the state and raises OnStateChanged when it changed.
  void SetState(State next) {
    const State previous = CurrentState;
    CurrentState = next;
    if (previous != next) OnStateChanged.Invoke(previous, next);
  }

  // The machine's operations that the features call; they do nothing without the machine.
  virtual void MergeStart() {}
  virtual void BigWin() {}
  virtual void WinToMerge() {}
  virtual void Restart() {}
  virtual void LoseToMerge() {}
};

}  // namespace quiver
