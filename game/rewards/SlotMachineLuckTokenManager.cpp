/*
 * Offers a lucky re-roll through two buttons that share one countdown during the first buff roll.
 * Start decides once whether this level may offer it, and FirstSlotStarted shows the buttons,
 * restarts the pacing and starts the timer that Update runs down. A click pauses the timer, a
 * failed show resumes it, and a watch result or the end of the roll closes both buttons.
 * lifeCounter and counting carry this state between the callbacks.
 */
#include "game/rewards/SlotMachineLuckTokenManager.h"

#include <algorithm>

#include "core/base/UtilityRoutines.h"
#include "engine/time/Time.h"
#include "game/levels/LevelManager.h"
#include "game/merge/ColumnModifierController.h"
#include "game/merge/GridMerge.h"
#include "game/merge/UnlockModifierManager.h"
#include "game/rewards/RewardedPacing.h"

using namespace engine;

namespace quiver {
namespace {

// Takes a null button, so either of the two may be left unset.
void Show(GenericRewardedButton* button, bool shown) {
  if (button) button->gameObject()->SetActive(shown);
}

}  // namespace

void SlotMachineLuckTokenManager::Awake() { Instance = Ref<SlotMachineLuckTokenManager>(this); }

void SlotMachineLuckTokenManager::Start() {
  Show(boosterAdButtonTop.get(), false);
  Show(boosterAdButtonBelow.get(), false);
  if (GridMerge* board = GridMerge::I()) {
    board->onFirstSlotStarted.Add(this, [this] { FirstSlotStarted(); });
    board->onFirstSlotEnded.Add(this, [this] { FirstSlotEnded(); });
  }
  if (!testMode) {
    LevelManager* levels = LevelManager::I();
    if ((levels ? levels->LevelIndex : 0) < levelTreshold) return;
    UnlockModifierManager* unlocks = UnlockModifierManager::Instance.get();
    if (!unlocks || !unlocks->HasUnlockedAnyModifier()) return;
  }
  // The pacing counter applies in test mode too; the gates above run first, so levels that fail
  // them do not use it up.
  if (rewarded_pacing::SkipThisLevel(kCounterKey, levelCounter)) return;
  if (!testMode && !rewarded_pacing::AdReady(kPlacement)) return;
  spawnReady = true;
  Connect(boosterAdButtonTop.get());
  Connect(boosterAdButtonBelow.get());
}

void SlotMachineLuckTokenManager::Connect(GenericRewardedButton* button) {
  if (!button) return;
  button->ConnectTo(this, &SlotMachineLuckTokenManager::OnAdBoosterClicked,
                    &SlotMachineLuckTokenManager::OnVideoWatched,
                    &SlotMachineLuckTokenManager::OnVideoWatchFailed,
                    &SlotMachineLuckTokenManager::OnVideoShowFailed);
}

void SlotMachineLuckTokenManager::Update() {
  if (!counting) return;
  lifeCounter -= Time::deltaTime();
  // With a boxLife of 20 and 5 seconds left the bars stand at 0.25. A boxLife of 0 gives an empty
  // bar instead of a division by zero, and the offer closes on the first update.
  const float fill = boxLife > 0.f ? std::max(0.f, lifeCounter) / boxLife : 0.f;
  if (Image* bar = fillImage1.get()) bar->SetFillAmount(fill);
  if (Image* bar = fillImage2.get()) bar->SetFillAmount(fill);
  if (lifeCounter <= 0.f) {
    lifeCounter = 0.f;
    CloseButton();
  }
}

void SlotMachineLuckTokenManager::FirstSlotStarted() {
  if (!spawnReady) return;
  ColumnModifierController* buffs = ColumnModifierController::I();
  if (buffs && buffs->firstUse) {
    spawnReady = false;  // a new buff's first roll is its own: no luck this level
    return;
  }
  ShowButton();
  // Counted after the first-use test, so a roll without buttons does not cost the following levels
  // their offer.
  rewarded_pacing::Shown(kCounterKey, spawnFrequency, levelCounter);
  if (GridMerge* board = GridMerge::I()) board->LuckReady();
  lifeCounter = boxLife;
  counting = true;
}

void SlotMachineLuckTokenManager::FirstSlotEnded() { CloseButton(); }

void SlotMachineLuckTokenManager::ShowButton() {
  Show(boosterAdButtonTop.get(), true);
  Show(boosterAdButtonBelow.get(), true);
}

void SlotMachineLuckTokenManager::CloseButton() {
  // Stops the countdown together with the buttons, or Update would go on running it while they are
  // hidden.
  counting = false;
  Show(boosterAdButtonTop.get(), false);
  Show(boosterAdButtonBelow.get(), false);
}

// The time left is kept, so the offer does not run out while the advertisement is on screen.
void SlotMachineLuckTokenManager::OnAdBoosterClicked() { counting = false; }

void SlotMachineLuckTokenManager::OnVideoWatched() {
  // Zero marks the offer as finished: OnVideoShowFailed resumes the countdown just when time is
  // left.
  lifeCounter = 0.f;
  CloseButton();
  GiveReward();
}

void SlotMachineLuckTokenManager::OnVideoWatchFailed() {
  lifeCounter = 0.f;
  CloseButton();
}

void SlotMachineLuckTokenManager::OnVideoShowFailed() {
  // The countdown goes on from where the click paused it, not from the full boxLife.
  if (lifeCounter > 0.f) counting = true;
}

void SlotMachineLuckTokenManager::GiveReward() {
  if (used) return;
  used = true;
  if (GridMerge* board = GridMerge::I()) board->LuckTokenActivated();
  UtilityRoutines* host = UtilityRoutines::I();
  // A copy of the Ref for the delayed calls, each of which tests it again, since the object may be
  // gone by then.
  Ref<GameObject> feedback = luckActivatedFeedback;
  if (!host || !feedback) return;
  host->DelayedCall(0.35f, CustomDelegate(this, [feedback] {
    if (feedback) feedback->SetActive(true);
  }));
  // Both delays count from now, so the feedback is visible for about 2.65 seconds.
  host->DelayedCall(3.f, CustomDelegate(this, [feedback] {
    if (feedback) feedback->SetActive(false);
  }));
}

}  // namespace quiver
