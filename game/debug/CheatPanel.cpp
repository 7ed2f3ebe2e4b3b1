/*
 * Button handlers for developer shortcuts, mostly thin calls into scene services that do nothing
 * when the service is absent. Coins go to the total counter, tokens to SkipItManager, and the two
 * arrow-merge handlers set one flag on the merge board. The level handlers change the level count
 * first and then load the game scene.
 */
#include "game/debug/CheatPanel.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/SkipItManager.h"
#include "game/levels/LevelManager.h"
#include "game/merge/GridMerge.h"

namespace quiver {

void CheatPanel::Close() { gameObject()->SetActive(false); }

// Clears the stored values only: coin counters already in memory keep theirs, and their next
// SetValues writes them back.
void CheatPanel::ResetPreferences() { engine::PlayerPrefs::DeleteAll(); }

void CheatPanel::GiveMoney() {
  // The bonus money comes on top of the 1000, and the total stays capped at kMaxTotalCoins.
  if (CurrencyManager* currency = CurrencyManager::I()) currency->GainCurrency(false, kGiveMoney);
}

void CheatPanel::GiveSkipIt() {
  if (SkipItManager* tokens = SkipItManager::Instance.get()) tokens->AddSkipIt(kGiveSkipIt);
}

void CheatPanel::PassLevel() {
  if (LevelManager* levels = LevelManager::I()) levels->IncreaseLevelCount();
  engine::SceneManager::LoadScene(kGameSceneIndex);
}

void CheatPanel::LevelDown() {
  if (LevelManager* levels = LevelManager::I()) levels->DecreaseLevelCount();
  engine::SceneManager::LoadScene(kGameSceneIndex);
}

void CheatPanel::ToggleDebugPanel() {
  if (engine::GameObject* panel = debugPanel.get()) panel->SetActive(!panel->activeSelf());
}

void CheatPanel::PassArrowMergeFast() {
  if (GridMerge* board = GridMerge::I()) board->isPassingArrowMerge = true;
}

void CheatPanel::PassArrowMergeNormal() {
  if (GridMerge* board = GridMerge::I()) board->isPassingArrowMerge = false;
}

}  // namespace quiver
