#include "game/states/GameStatesController.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "game/hud/BackgroundManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/levels/LevelManager.h"
#include "game/hud/UIManager.h"
#include "game/merge/GridMerge.h"

using namespace engine;

namespace quiver {

void GameStatesController::Awake() {
  SetI(this);
  SetState(State::Merge);
  if (BackgroundManager* background = BackgroundManager::I()) background->BackgroundFastSet(true);
}

void GameStatesController::MergeStart() {
  if (UIManager* ui = UIManager::I()) ui->BeforeGame();
  if (BackgroundManager* background = BackgroundManager::I()) background->BackgroundSlowSet(false);
  SetState(State::Merge);
  if (GridMerge* grid = GridMerge::I()) grid->UpdateBuyReady();
}

void GameStatesController::BigWin() {
  if (CurrentState != State::FPS && CurrentState != State::Runner) return;
  SetState(State::Win);
  if (UIManager* ui = UIManager::I()) ui->Win();
  // The level-completion event, the sound and the fire-rate step come with the rest of the state
  // machine.
  if (LevelManager* levels = LevelManager::I()) levels->IncreaseLevelCount();
  if (CurrencyManager* currency = CurrencyManager::I()) currency->GainCurrency(true, currency->winGameDefaultGain);
}

void GameStatesController::WinToMerge() {
  if (CurrentState != State::Win) return;
  interstitialPast = false;
  SetState(State::WinToMerge);
  // The wait for the between-level interstitial belongs here once the advertisement facade exists.
  LeaveLevel();
}

void GameStatesController::Restart() {
  if (CurrentState != State::FPS && CurrentState != State::Runner) return;
  SetState(State::Restart);
  LeaveLevel();
}

void GameStatesController::LoseToMerge() {
  if (CurrentState != State::Lose) return;
  SetState(State::LoseToMerge);
  LeaveLevel();
}

void GameStatesController::LeaveLevel() {
  Tweens::KillAll(false);
  ReloadScene();
  if (CurrencyManager* currency = CurrencyManager::I()) currency->WinToBefore();
}

void GameStatesController::ReloadScene() {
  BackgroundManager* background = BackgroundManager::I();
  if (!background) {
    Log::Warning("GameStatesController.ReloadScene: no BackgroundManager; loading without the cover");
    SceneManager::LoadScene(kGameSceneIndex);
    return;
  }
  background->BackgroundSlowSet(true, [] { SceneManager::LoadScene(kGameSceneIndex); });
}

}  // namespace quiver
