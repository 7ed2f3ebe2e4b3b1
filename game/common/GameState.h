#pragma once
// The states of the game-state machine. Shared so that every feature reads the state without the
// machine (game/states), which sits above the features.
namespace quiver {

enum class GameState {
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

}  // namespace quiver
