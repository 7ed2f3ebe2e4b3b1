#pragma once
// The game-state machine of the game scene. Only the state, the merge start and the three ways of
// leaving a level that the HUD's buttons call are here so far; the run, the shooting phase, the
// level ends and the level analytics come with the rest of the state machine.
#include "game/common/GameStates.h"

namespace quiver {

class GameStatesController : public GameStates {
 public:
  // The scene's state machine, or none (a bare GameStates is not one).
  static GameStatesController* I() { return dynamic_cast<GameStatesController*>(GameStates::I()); }

  // No guard: the merge panel, the cover fades out, state Merge, the board refreshes its buys.
  void MergeStart() override;
  // Guard FPS or Runner: state Win, the win panel, and the win count (level index + 1, the win
  // gain). Called when the player reaches the end of the level spline.
  void BigWin() override;
  // Guard Win: state WinToMerge, tweens killed, reload, in-level coins into the total.
  void WinToMerge() override;
  // Guard FPS or Runner: state Restart, tweens killed, reload, in-level coins into the total.
  void Restart() override;
  // Guard Lose: state LoseToMerge, tweens killed, reload, in-level coins into the total.
  void LoseToMerge() override;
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
