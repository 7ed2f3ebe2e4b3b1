#pragma once
// What the features see of the game-state machine: the current state, its change event, the
// shared camera points and timings they read, and the transitions they may ask for. The machine
// itself (GameStatesController, game/states) derives from it; features include only this header.
// Every transition checks the current state first and does nothing outside its guard, so callers
// may ask repeatedly (an enemy touching the player on several frames) and only the first acts.
#include "core/base/Singleton.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/common/GameState.h"

namespace quiver {

class IEnemyGroup;

class GameStates : public Singleton<GameStates> {
 public:
  using State = GameState;

  // Camera points and timings read by the merge board, the run and the treasure triggers.
  engine::Ref<engine::Transform> camMergeTarget;  // camera base target of the merge view
  engine::Ref<engine::Transform> camRunner;       // camera position of the run
  engine::Ref<engine::Transform> camFPS;          // camera position of the shooting phase
  engine::Ref<engine::Transform> camCollect;      // camera position of the arrow collection
  engine::Ref<engine::Transform> chestCamera;     // camera position for a level-end chest
  engine::Ref<engine::Transform> climaxCamera;    // camera position of the climax multiplier
  float progressBarDelay = 0.f;         // seconds from the last arrow's arrival to MergeToCollectStart
  float runnerToFPSDuration = 0.6f;     // camera move from the run to the shooting view
  float collectToRunnerDuration = 0.6f; // camera move to the run view; ground colour shift
  float mergeToCollectDuration = 0.6f;  // camera move to camCollect
  float startRunnerDelay = 0.1f;        // wait after the camera reaches the run view
  float startFPSDelay = 0.1f;           // wait after the camera reaches the shooting view
  float runnerToChestDuration = 0.6f;   // camera move to chestCamera
  bool isHardFailPushBack = true;       // a non-deadly loss pushes the player back
  int fireRateDecreaseAmount = 20;      // fire-rate units a push-back takes from every bow
  bool shooterFirst = false;            // the level skips the run
  bool bossCam = false;                 // the camera shows the boss before the run

  State CurrentState = State::NONE;  // Merge from creation on
  bool interstitialPast = false;     // set by the advertisement facade
  bool isInGame = false;             // the level-start event was sent: pickups pay into the level's coins
  bool isBossLevel = false;          // copied from the level at a small win
  bool isFailed = false;             // the last small win was not an actual win
  bool bossPunched = false;          // the last delayed boss win was not an actual win
  bool lastWinBig = false;           // the level ended as a big win (spline end, treasure), not a small one

  // Raised with the old and the new state by SetState.
  engine::Event<State, State> OnStateChanged;
  // Raised when the change to the run begins.
  engine::Event<> onRunnerStart;

  State GetCurrentState() const { return CurrentState; }
  bool IsInGame() const { return isInGame; }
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

  // The machine's transitions; without the machine they do nothing.
  virtual void MergeStart() {}
  virtual void MergeToCollectStart() {}
  virtual void MergeEnd() {}
  virtual void MergeToCollectEnd() {}
  virtual void CollectToInGameStart() {}
  // The shooting phase starts, with the group its tutorial releases (none without one).
  virtual void InGameToEndGameStart(IEnemyGroup* groupToActivate) { (void)groupToActivate; }
  virtual void SmallWin(bool actualWin, bool shakeCam) { (void)actualWin, (void)shakeCam; }
  virtual void SmallWinWithDelayBoss(bool actualWin, float delay) { (void)actualWin, (void)delay; }
  virtual void BigWin() {}
  virtual void Lose(bool isDeadlyEnemy) { (void)isDeadlyEnemy; }
  virtual void WaitForChest() {}
  virtual void PostTreasureWin() {}
  virtual void PostTreasureWinToBack() {}
  virtual void WinToMerge() {}
  virtual void Restart() {}
  virtual void LoseToMerge() {}
};

}  // namespace quiver
