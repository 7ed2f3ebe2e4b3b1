/*
 * Switches the HUD by activating and deactivating panel objects, and refreshes the level labels on
 * the way into the merge phase. The phase operations run CloseAll first and then turn on what they
 * need, so a panel shared by two phases is switched off and on again. Win and Fail pass their
 * panel to ShowLater, which leaves the wait to UtilityRoutines. Button clicks travel the other
 * way, from the handlers added in Awake to GameStates.
 */
#include "game/hud/UIManager.h"

#include <string>

#include "core/base/UtilityRoutines.h"
#include "engine/log/Log.h"
#include "game/hud/BackgroundManager.h"
#include "game/common/GameStates.h"
#include "game/levels/LevelManager.h"
#include "game/merge/MergeGunController.h"

using namespace engine;

namespace quiver {

namespace {

void SetShown(const Ref<GameObject>& panel, bool shown) {
  if (GameObject* go = panel.get()) go->SetActive(shown);
}

void SetAll(const std::vector<Ref<Text>>& labels, const std::string& text) {
  for (const auto& label : labels)
    if (Text* t = label.get()) t->SetText(text);
}

int CurrentLevelIndex() {
  if (LevelManager* levels = LevelManager::I()) return levels->LevelIndex;
  Log::Warning("UIManager: no LevelManager; showing level index 0");
  return 0;
}

// The GameStates instance is looked up at each click, not here, so wiring works before that
// singleton exists; a click without one does nothing.
void AddClick(const Ref<Button>& button, const UIManager* owner, void (GameStates::*operation)()) {
  Button* b = button.get();
  if (!b) return;
  b->onClick.Add(owner, [operation] {
    if (GameStates* states = GameStates::I()) (states->*operation)();
  });
}

}  // namespace

void UIManager::Awake() {
  SetI(this);
  AddClick(winToBeforeButton, this, &GameStates::WinToMerge);
  AddClick(restartButton, this, &GameStates::Restart);
  AddClick(failContinueButton, this, &GameStates::LoseToMerge);
}

void UIManager::ShowLater(float delay, Ref<GameObject> panel) {
  UtilityRoutines* host = UtilityRoutines::I();
  if (!host) {
    Log::Warning("UIManager: no UtilityRoutines host; the panel opens at once");
    SetShown(panel, true);
    return;
  }
  // The lambda holds its own copy of the reference, so it does not depend on the parameter, which
  // is gone when the delay ends.
  host->DelayedCall(delay, CustomDelegate(this, [panel] { SetShown(panel, true); }));
}

void UIManager::CloseAll() {
  for (const auto* panel : {&beforeGameUI, &inGameUI, &winUI, &endGameUI, &failUI, &bigWinUI, &mergeProgressBar,
                            &currencyPanel, &commonIngameUI})
    SetShown(*panel, false);
}

void UIManager::CloseInGamePack() {
  for (const auto* panel : {&beforeGameUI, &inGameUI, &endGameUI, &mergeProgressBar, &currencyPanel, &commonIngameUI})
    SetShown(*panel, false);
}

void UIManager::BeforeGame() {
  CloseAll();
  const int levelIndex = CurrentLevelIndex();
  // Indices count from 0 and labels from 1: index 4 shows 5 here and 6 as the next level. On a
  // boss level levelTexts is left alone, so the label written by ShowBossLevel survives.
  if (!isBossLevel) SetAll(levelTexts, kLevelLabelPrefix + std::to_string(levelIndex + 1));
  SetAll(numberLevelTexts, std::to_string(levelIndex + 1));
  SetAll(numberNextLevelTexts, std::to_string(levelIndex + 2));
  SetShown(beforeGameUI, true);
  SetShown(currencyPanel, true);
}

void UIManager::MergeGunProgressBar() {
  CloseAll();
  if (MergeGunController* guns = MergeGunController::I()) guns->UpdateGuns(false);
  SetShown(mergeProgressBar, true);
  if (BackgroundManager* background = BackgroundManager::I()) {
    if (progressBarBackground) background->SlowSet(progressBarBackground.get(), true);
  } else {
    Log::Warning("UIManager.MergeGunProgressBar: no BackgroundManager; the bar's backdrop is not faded in");
  }
}

void UIManager::InGame() {
  CloseAll();
  SetShown(inGameUI, true);
  SetShown(currencyPanel, true);
  SetShown(commonIngameUI, true);
}

void UIManager::EndGame() {
  CloseAll();
  SetShown(endGameUI, true);
  SetShown(currencyPanel, true);
  SetShown(commonIngameUI, true);
}

void UIManager::Win() {
  // Level index 0 gets the panel without the multiplier. A missing LevelManager also reads as
  // index 0 and so lands there.
  const bool offersMultiplier = CurrentLevelIndex() != 0;
  CloseAll();
  ShowLater(winUIDelay, offersMultiplier ? winUI : noAdWinUI);
}

void UIManager::BigWin() { Win(); }

void UIManager::Fail() {
  CloseAll();
  ShowLater(failUIDelay, failUI);
}

void UIManager::PostEndGameMoneyReward() { SetShown(currencyPanel, true); }

void UIManager::ShowBossLevel() {
  isBossLevel = true;
  SetAll(levelTexts, kBossLevelLabel);
  SetShown(commonInGameLevelText, false);
  SetShown(commonInGameBossLevelText, true);
}

void UIManager::OpenNewHexScoreText() {
  SetShown(newHexScoreText, true);
  UtilityRoutines* host = UtilityRoutines::I();
  if (!host) {
    Log::Warning("UIManager.OpenNewHexScoreText: no UtilityRoutines host; the text stays");
    return;
  }
  // A lambda cannot capture a member by value directly, hence the local copy of the reference.
  Ref<GameObject> text = newHexScoreText;
  host->DelayedCall(newHighScoreTextStay, CustomDelegate(this, [text] { SetShown(text, false); }));
}

}  // namespace quiver
