/*
 * Runs a timed free-arrow offer. Start hides the button and checks tier, level, pacing and
 * advertisement in turn; WaitForSpace then polls for a usable cell, and SpawnFreeRareButton shows
 * the button and starts its lifetime. Update drains that lifetime while counting is true; a click
 * pauses it, and the video callbacks end the offer or resume the count.
 */
#include "game/rewards/RareFreeBuyButtonManager.h"

#include <algorithm>
#include <vector>

#include "engine/time/Time.h"
#include "game/common/GameStates.h"
#include "game/levels/LevelManager.h"
#include "game/merge/GiftManager.h"
#include "game/merge/GridElement.h"
#include "game/merge/GridMerge.h"
#include "game/merge/UnlockStatesManager.h"
#include "game/rewards/RewardedPacing.h"

using namespace engine;

namespace quiver {

void RareFreeBuyButtonManager::Awake() { Instance = Ref<RareFreeBuyButtonManager>(this); }

void RareFreeBuyButtonManager::Start() {
  Hide();
  UnlockStatesManager* unlocks = UnlockStatesManager::Instance.get();
  maxArrowTier = unlocks ? unlocks->maxArrowTier : 0;
  if (maxArrowTier < arrowTierTreshold) return;
  LevelManager* levels = LevelManager::I();
  if ((levels ? levels->LevelIndex : 0) < levelTreshold) return;
  // Asked only after the tier and level checks, so a level that fails those never reaches the
  // pacing counter.
  if (rewarded_pacing::SkipThisLevel(kCounterKey, levelCounter)) return;
  if (!rewarded_pacing::AdReady(kPlacement)) return;
  spawnReady = true;
  if (GenericRewardedButton* button = freeRareSpawnButton.get()) {
    button->ConnectTo(this, &RareFreeBuyButtonManager::OnRareButtonClicked, &RareFreeBuyButtonManager::OnVideoWatched,
                      &RareFreeBuyButtonManager::OnVideoWatchFailed, &RareFreeBuyButtonManager::OnVideoShowFailed);
  }
  StartRoutine(WaitForSpace(), "RareSpawnWait");
}

Routine RareFreeBuyButtonManager::WaitForSpace() {
  co_await WaitForSeconds{spawnTime};
  while (true) {
    GiftManager* gifts = GiftManager::I();
    // Leaving the merge phase or grid mode ends the wait for good; a missing GiftManager neither
    // ends it nor reserves cells.
    if (!GameStates::Is(GameState::Merge) || (gifts && !gifts->gridMode)) co_return;
    GridMerge* board = GridMerge::I();
    std::vector<GridElement*> reserved;
    if (gifts)
      for (const auto& cell : gifts->exceptionList)
        if (cell) reserved.push_back(cell.get());
    if (board && board->CheckForAvailableSpaceExcept(reserved)) {
      SpawnFreeRareButton();
      co_return;
    }
    co_await WaitForSeconds{1.f};
  }
}

void RareFreeBuyButtonManager::SpawnFreeRareButton() {
  rewarded_pacing::Shown(kCounterKey, spawnFrequency, levelCounter);
  if (GenericRewardedButton* button = freeRareSpawnButton.get()) button->gameObject()->SetActive(true);
  lifeCounter = boxLife;
  counting = true;
}

void RareFreeBuyButtonManager::Update() {
  if (!counting) return;
  lifeCounter -= Time::deltaTime();
  // With 1.5 of 6 seconds left the bar shows 0.25; the max keeps the last frame's overshoot from
  // giving a negative fill.
  if (Image* bar = lifeCounterCanvas.get()) bar->SetFillAmount(boxLife > 0.f ? std::max(0.f, lifeCounter) / boxLife : 0.f);
  if (lifeCounter <= 0.f) {
    lifeCounter = 0.f;
    LifeEnd();
  }
}

void RareFreeBuyButtonManager::Hide() {
  counting = false;
  if (GenericRewardedButton* button = freeRareSpawnButton.get()) button->gameObject()->SetActive(false);
}

void RareFreeBuyButtonManager::LifeEnd() { Hide(); }

void RareFreeBuyButtonManager::OnVideoWatched() {
  lifeCounter = 0.f;
  Hide();
  // A second report of a watched video must not place another arrow.
  if (used) return;
  used = true;
  UnlockStatesManager* unlocks = UnlockStatesManager::Instance.get();
  // Takes the current highest tier, or the copy from Start without the manager: 5 gives 4.
  const int tier = (unlocks ? unlocks->maxArrowTier : maxArrowTier) - 1;
  if (GridMerge* board = GridMerge::I()) board->SpawnArrowInLevel(std::max(0, tier));
}

void RareFreeBuyButtonManager::OnVideoWatchFailed() {
  lifeCounter = 0.f;
  Hide();
}

void RareFreeBuyButtonManager::OnVideoShowFailed() {
  // The remaining lifetime runs on after the click's pause; an offer that has already ended holds
  // 0 and stays closed.
  if (lifeCounter > 0.f) counting = true;
}

}  // namespace quiver
