#pragma once
// The developer cheat panel: coins, tokens, levels up and down, the fast hand-over, a full reset.
// Placed only in developer builds; how it opens is the debug panel's toggle.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace quiver {

class CheatPanel : public engine::Behaviour {
 public:
  int openCounter = 0;
  engine::Ref<engine::GameObject> debugPanel;

  static constexpr int kGiveMoney = 1000;
  static constexpr int kGiveSkipIt = 5;
  static constexpr int kGameSceneIndex = 1;

  void Open() {}
  void DeleteData() {}
  void Close();
  void ResetPreferences();
  void GiveMoney();
  void GiveSkipIt();
  void PassLevel();
  void LevelDown();
  void ToggleDebugPanel();
  void PassArrowMergeFast();
  void PassArrowMergeNormal();
  void ResetOpenCounter() { openCounter = 0; }
};

}  // namespace quiver
