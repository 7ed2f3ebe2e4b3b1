/*
 * Decides at Start whether a gift box may appear, places it on the board and counts down its life.
 * Start checks the thresholds, the saved counter and the advertisement; SpawnCheck then waits for
 * a free cell and starts the countdown that Update runs. A touch goes through the button to the
 * video handlers, which pause, resume or end that countdown through the shared counting flag and
 * lifeCounter.
 */
#include "game/merge/GridMysteryBoxManager.h"

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "game/ads/AdManagerBase.h"
#include "game/common/GameStates.h"
#include "game/levels/LevelManager.h"
#include "game/merge/GiftManager.h"
#include "game/merge/GridMerge.h"
#include "game/merge/GridMysteryBoxBehaviour.h"
#include "game/merge/RewardedRequest.h"
#include "game/merge/UnlockStatesManager.h"

using namespace engine;

namespace quiver {

void GridMysteryBoxManager::Start() {
  UnlockStatesManager* unlocks = UnlockStatesManager::Instance.get();
  maxArrowTier = unlocks ? unlocks->maxArrowTier : 0;
  ShowButton(false);
  if (maxArrowTier < arrowTierTreshold) return;
  LevelManager* levels = LevelManager::I();
  if ((levels ? levels->LevelIndex : 0) < levelTreshold) return;
  // A spawned box sets the counter to spawnFrequency. With 3, the next three starts that pass both
  // thresholds store 2, 1 and 0 and return; the fourth may bring a box again.
  const int32_t c = PlayerPrefs::GetInt(kCounterKey, 0);
  if (c > 0) {
    PlayerPrefs::SetInt(kCounterKey, c - 1);
    return;
  }
  // The counter stays at 0 here, so the next start tries again. A missing ad manager does not stop
  // the box.
  if (AdManagerBase* ads = AdManagerBase::Instance.get(); ads && !ads->CheckRewardedAdLoaded(kPlacement)) {
    Log::Info("Rewarded ad not ready");
    return;
  }
  spawnReady = true;
  if (mysteryBoxAdButton) {
    Ref<GridMysteryBoxManager> self(this);
    mysteryBoxAdButton->placement = kPlacement;
    mysteryBoxAdButton->preAction = [self] {
      if (self) self->OnMysteryBoxClicked();
    };
    mysteryBoxAdButton->onSuccess = [self] {
      if (self) self->OnVideoWatched();
    };
    mysteryBoxAdButton->onWatchFailed = [self] {
      if (self) self->OnVideoWatchFailed();
    };
    mysteryBoxAdButton->onShowFailed = [self] {
      if (self) self->OnVideoShowFailed();
    };
  }
  StartRoutine(SpawnCheck(Ref<GridMysteryBoxManager>(this)), "MysteryBoxCheck");
}

Routine GridMysteryBoxManager::SpawnCheck(Ref<GridMysteryBoxManager> self) {
  co_await WaitForSeconds{self->spawnTime + 1.f};
  // Looks again every second while the board has no space. Leaving the merge state or grid mode
  // ends the search for this start and leaves the saved counter as it was.
  while (self && self->spawnReady) {
    GameStates* states = GameStates::I();
    GiftManager* gifts = GiftManager::I();
    const bool merging = states && states->CurrentState == GameStates::State::Merge;
    if (!merging || (gifts && !gifts->gridMode)) {
      self->spawnReady = false;
      co_return;
    }
    GridMerge* board = GridMerge::I();
    const auto reserved = gifts ? gifts->Reserved() : std::vector<GridElement*>{};
    if (board && board->CheckForAvailableSpaceExcept(reserved)) {
      board->SpawnMysteryBoxExcept(reserved);
      PlayerPrefs::SetInt(kCounterKey, self->spawnFrequency);
      self->counting = true;
      self->lifeCounter = self->boxLife;
      self->spawnReady = false;
      co_return;
    }
    co_await WaitForSeconds{1.f};
  }
}

void GridMysteryBoxManager::Update() {
  if (!counting) return;
  lifeCounter -= Time::deltaTime();
  if (lifeCounter <= 0.f) lifeCounter = 0.f;
  // With boxLife 6 and 1.5 seconds left the fill is 0.25; a boxLife of zero gives an empty fill
  // instead of a division by zero.
  if (mysteryLifeCounterCanvas) mysteryLifeCounterCanvas->SetFillAmount(boxLife > 0.f ? lifeCounter / boxLife : 0.f);
  if (lifeCounter <= 0.f) {
    counting = false;
    LifeEnd();
  }
}

void GridMysteryBoxManager::ShowButton(bool on) {
  if (mysteryBoxAdButton) mysteryBoxAdButton->gameObject()->SetActive(on);
}

void GridMysteryBoxManager::SetMysteryBox(GridMysteryBoxBehaviour* newBox) {
  gridMysteryBox = Ref<GridMysteryBoxBehaviour>(newBox);
  ShowButton(true);
}

void GridMysteryBoxManager::OnBoxTouched() {
  if (mysteryBoxAdButton)
    mysteryBoxAdButton->Click();
  else
    OnVideoWatched();
}

void GridMysteryBoxManager::LifeEnd() {
  if (!gridMysteryBox) return;
  ShowButton(false);
  gridMysteryBox->Delete();
}

// Only pauses: lifeCounter keeps its value, so OnVideoShowFailed can let the box go on with the
// time it had left.
void GridMysteryBoxManager::OnMysteryBoxClicked() { counting = false; }

void GridMysteryBoxManager::OnVideoWatched() {
  ShowButton(false);
  lifeCounter = 0.f;
  counting = false;
  if (!gridMysteryBox) return;
  // Set before Delete so that the reward is in place when the box goes. The tier is read when the
  // callback runs: a highest tier of 5 gives 4, and 0 stays 0.
  gridMysteryBox->onDelete = [] {
    UnlockStatesManager* unlocks = UnlockStatesManager::Instance.get();
    const int32_t tier = unlocks ? std::max(0, unlocks->maxArrowTier - 1) : 0;
    // A watched advertisement pays the arrow; it costs no coins.
    if (GridMerge* board = GridMerge::I()) board->SpawnArrowInLevel(tier);
  };
  gridMysteryBox->Delete();
}

void GridMysteryBoxManager::OnVideoWatchFailed() {
  ShowButton(false);
  lifeCounter = 0.f;
  counting = false;
  if (gridMysteryBox) gridMysteryBox->Delete();
}

void GridMysteryBoxManager::OnVideoShowFailed() {
  counting = true;
  if (gridMysteryBox) gridMysteryBox->Restore();
}

}  // namespace quiver
