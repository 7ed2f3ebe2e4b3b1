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
  // The run's requests. A loss is hard (the fail panel) or, with push-back fails on, soft (the
  // player is pushed back); a small win may count as not a real win (boss levels).
  virtual void Lose(bool hardFail) { (void)hardFail; }
  virtual void SmallWin(bool actualWin, bool shake) { (void)actualWin, (void)shake; }
  // The shooting phase starts, with the group its tutorial releases (none without one).
  virtual void InGameToEndGameStart(class IEnemyGroup* groupToActivate) { (void)groupToActivate; }
  virtual void CollectToInGameStart() {}
  bool isHardFailPushBack = false;  // a non-deadly contact pushes back instead of failing
  bool shooterFirst = false;        // the level starts with the shooting phase
  bool isInGame = false;            // a level is under way (its start event was sent)
};

}  // namespace quiver
