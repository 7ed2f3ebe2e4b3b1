#pragma once
// The game-state machine of the game scene. Only the state, the merge start and the three ways of
// leaving a level that the HUD's buttons call are here so far; the run, the shooting phase, the
// level ends and the level analytics come with the rest of the state machine.
#include "core/base/Singleton.h"

namespace quiver {

class GameStatesController : public Singleton<GameStatesController> {
 public:
  enum class State {
    NONE = 0,
    Merge = 1,
    MergeToCollect = 2,
    CollectToRunner = 3,
    Runner = 4,
    Lose = 5,
    Win = 6,
    WinToMerge = 7,
    LoseToMerge = 8,
    Restart = 9,
    RunnerToFPS = 10,
    FPS = 11,
    OpeningLastTreasure = 12,
  };

  State CurrentState = State::NONE;  // Merge from creation on
  bool interstitialPast = false;     // set by the advertisement facade

  bool CanMerge() const { return CurrentState == State::Merge; }
  bool CanShoot() const { return CurrentState == State::Runner; }

  // No guard: the merge panel, the cover fades out, state Merge, the board refreshes its buys.
  void MergeStart();
  // Guard FPS or Runner: state Win, the win panel, and the win count (level index + 1, the win
  // gain). Called when the player reaches the end of the level spline.
  void BigWin();
  // Guard Win: state WinToMerge, tweens killed, reload, in-level coins into the total.
  void WinToMerge();
  // Guard FPS or Runner: state Restart, tweens killed, reload, in-level coins into the total.
  void Restart();
  // Guard Lose: state LoseToMerge, tweens killed, reload, in-level coins into the total.
  void LoseToMerge();
  // The cover fades in; its end loads the game scene (index 1) again.
  void ReloadScene();

  static constexpr int kGameSceneIndex = 1;

 protected:
  // State Merge; a new scene starts covered.
  void Awake() override;

 private:
  // The common end of leaving a level: tweens killed, reload, then the coin transfer in the same
  // frame in which the cover starts to fade in.
  void LeaveLevel();
};

}  // namespace quiver
