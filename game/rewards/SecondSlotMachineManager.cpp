/*
 * Offers a second column buff through a rewarded button that is visible while the first buff roll
 * runs. Start hides the button, subscribes to the roll and works out once whether this level may
 * offer it, leaving the answer in spawnReady. FirstSlotStarted then shows the button and restarts
 * the pacing counter, and a watched advertisement leads through GiveReward to the board.
 */
#include "game/rewards/SecondSlotMachineManager.h"

#include "engine/input/DeveloperKeys.h"
#include "game/levels/LevelManager.h"
#include "game/merge/GridMerge.h"
#include "game/merge/UnlockModifierManager.h"
#include "game/rewards/RewardedPacing.h"

using namespace engine;

namespace quiver {

void SecondSlotMachineManager::Awake() { Instance = Ref<SecondSlotMachineManager>(this); }

void SecondSlotMachineManager::Start() {
  if (GenericRewardedButton* button = boosterAdButton.get()) button->gameObject()->SetActive(false);
  // Subscribed before the gates below, so rollRunning_ follows the roll even on levels without an
  // offer; the developer key depends on it.
  if (GridMerge* board = GridMerge::I()) {
    board->onFirstSlotStarted.Add(this, [this] { FirstSlotStarted(); });
    board->onFirstSlotEnded.Add(this, [this] { FirstSlotEnded(); });
  }
  LevelManager* levels = LevelManager::I();
  if ((levels ? levels->LevelIndex : 0) < levelTreshold || !isUsing) return;
  // As the luck tokens: without an unlocked buff there is no roll to offer a second buff in.
  UnlockModifierManager* unlocks = UnlockModifierManager::Instance.get();
  if (!unlocks || !unlocks->HasUnlockedAnyModifier()) return;
  // Placed after the level and buff gates, so levels that fail them do not use up the counter.
  if (rewarded_pacing::SkipThisLevel(kCounterKey, levelCounter)) return;
  if (!rewarded_pacing::AdReady(kPlacement)) return;
  spawnReady = true;
  if (GenericRewardedButton* button = boosterAdButton.get()) {
    button->ConnectTo(this, &SecondSlotMachineManager::OnAdBoosterClicked, &SecondSlotMachineManager::OnVideoWatched,
                      &SecondSlotMachineManager::OnVideoWatchFailed, &SecondSlotMachineManager::OnVideoShowFailed);
  }
}

void SecondSlotMachineManager::Update() {
  if (!DeveloperKeys::enabled() || !rollRunning_) return;
  if (DeveloperKeys::GetKeyDown(KeyCode::U))
    if (GridMerge* board = GridMerge::I()) board->SecondBuffActivated();
}

void SecondSlotMachineManager::FirstSlotStarted() {
  rollRunning_ = true;
  if (!spawnReady || !boosterAdButton) return;  // an appearance counts only when a button shows
  ShowButton();
  // With a frequency of 3, a button shown at level 5 stores 3. Levels 6, 7 and 8 count it down to
  // 0, and level 9 may offer again.
  rewarded_pacing::Shown(kCounterKey, spawnFrequency, levelCounter);
}

void SecondSlotMachineManager::FirstSlotEnded() {
  rollRunning_ = false;
  CloseButton();
}

void SecondSlotMachineManager::ShowButton() {
  if (GenericRewardedButton* button = boosterAdButton.get()) button->gameObject()->SetActive(true);
}

void SecondSlotMachineManager::CloseButton() {
  if (GenericRewardedButton* button = boosterAdButton.get()) button->gameObject()->SetActive(false);
}

void SecondSlotMachineManager::OnVideoWatched() {
  CloseButton();
  GiveReward();
}

void SecondSlotMachineManager::OnVideoWatchFailed() { CloseButton(); }

void SecondSlotMachineManager::GiveReward() {
  // One grant per instance, even if a second success is reported.
  if (used) return;
  used = true;
  if (GridMerge* board = GridMerge::I()) board->SecondBuffActivated();
}

}  // namespace quiver
