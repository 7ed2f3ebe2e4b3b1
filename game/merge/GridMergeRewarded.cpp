// The board's rewarded buy (placement "Spawn Arrow"): an arrow of a rolled tier for a watched
// advertisement. The advertisement pays for it: no coins are taken.
#include <memory>

#include "core/mechanics/BumpGeneric.h"
#include "core/sound/SoundModule.h"
#include "core/ui/CanvasMessageText.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/ads/AdManagerBase.h"
#include "game/ads/SpecificSkipItConverter.h"
#include "game/merge/BulletLevelController.h"
#include "game/merge/GiftOpenManager.h"
#include "game/merge/GridColumn.h"
#include "game/merge/GridElement.h"
#include "game/merge/GridMerge.h"

using namespace engine;

namespace quiver {

namespace {
void Message(const char* text) {
  if (CanvasMessageText* messages = CanvasMessageText::instance.get()) messages->CreateText(text, 2.f);
}
}  // namespace

void GridMerge::SpawnOneOrderedWithAd() {
  if (rewardedBuyButtonSuccessBump) rewardedBuyButtonSuccessBump->BumpObj();
  // The lock covers a skip-it spend that has not been answered yet, and the handle covers an
  // advertisement in progress; without them a second tap could start a second payment. The bump
  // above plays even when the click is ignored.
  if (rewardedUseLock || spawnWithAdRoutine.IsRunning()) return;
  if (skipItMode) {
    ClickedOnSkipItMode();
    return;
  }
  spawnWithAdRoutine = StartRoutine(SpawnWithAdRoutine(Ref<GridMerge>(this)), "SpawnWithAd");
}

void GridMerge::ClickedOnSkipItMode() {
  SpecificSkipItConverter* converter = skipItConverter.get();
  if (converter && converter->CheckEnoughSkipIt()) {
    Log::Debug("Before use skip it");
    // Locked before the spend, since a success or failure call made from inside UseSkipIt must
    // find the lock to release it; set afterwards, it would stay on.
    rewardedUseLock = true;
    converter->UseSkipIt();  // later CallSkipItSuccessAction, or SkipItSpendFailed
  } else {
    Log::Info("Has not enough skip it");
    rewardedUseLock = false;
  }
}

void GridMerge::ToggleSkipItMode(bool newMode, SpecificSkipItConverter* converter) {
  skipItMode = newMode;
  skipItConverter = Ref<SpecificSkipItConverter>(converter);
}

void GridMerge::CallSkipItSuccessAction() {
  rewardedUseLock = false;
  PlaceRewardedArrow();
}

void GridMerge::SkipItSpendFailed() { rewardedUseLock = false; }

// Only leaves flags for SpawnWithAdRoutine, which polls them between frames. Any status ends the
// wait, but only SUCCESS leads to an arrow.
void GridMerge::OnAdComplete(AdCompleteStatus status) {
  canContinueAfterAd = true;
  adShowSuccessful = status == AdCompleteStatus::SUCCESS;
}

void GridMerge::PlaceRewardedArrow() {
  GiftOpenManager* opener = GiftOpenManager::Instance.get();
  BulletLevelController* table = BulletLevelController::I();
  // The opener's tier wins; without an opener the table's current level is used, and without both
  // the tier is 0.
  const int32_t tier = opener ? opener->CalculateGiftTier() : (table ? table->GetCurrentBulletSpawnLevel() : 0);
  GridElement* cell = FirstFreeElement(Reserved());
  if (!cell || !cell->column || !cell->column->TryToSpawn(tier, cell->rowIndex)) return;
  AfterArrowPlaced();
  FlyFreeArrowParticle(cell);
}

Routine GridMerge::SpawnWithAdRoutine(Ref<GridMerge> self) {
  AdManagerBase* ads = AdManagerBase::Instance.get();
  if (!ads) {
    co_await WaitForSeconds{self->delayAfterAdClose};
    if (self) self->PlaceRewardedArrow();
    co_return;
  }
  // -1 means no answer yet, 0 offline, 1 online. The callback shares ownership because it may
  // arrive after this routine has given up and ended.
  auto online = std::make_shared<int>(-1);
  ads->CheckInternetConnectionAsync([online](bool on) { *online = on ? 1 : 0; });
  // Unscaled time keeps the 10 second limit running even at a time scale of zero. No answer leaves
  // -1, which counts as no network below.
  for (float waited = 0.f; self && *online < 0 && waited < 10.f; waited += Time::unscaledDeltaTime()) co_await NextFrame{};
  if (!self) co_return;
  ads = AdManagerBase::Instance.get();
  if (*online != 1 || !ads) {
    Message("Network not found!");
    co_return;
  }
  if (!ads->CheckRewardedAdLoaded(kSpawnArrowPlacement)) {
    Message("Ad not loaded!");
    co_return;
  }
  if (SoundModule* sound = SoundModule::Instance.get()) sound->PlayClip(SoundModule::SoundPlayableType::Click2, 1.f);
  // Cleared before the show, or the result of an earlier advertisement would end the wait at once
  // and could pay another arrow.
  self->canContinueAfterAd = false;
  self->adShowSuccessful = false;
  ads->SetAdCompletedListener(self.get());
  ads->ShowRewardedAd(kSpawnArrowPlacement);
  // The listener can be replaced by another caller without a report: the wait has an end.
  for (float waited = 0.f; self && !self->canContinueAfterAd; waited += Time::unscaledDeltaTime()) {
    // On a timeout adShowSuccessful is still false, so no arrow is placed; a report that comes
    // later only sets flags.
    if (waited >= self->adResultTimeout) {
      Log::Warning("GridMerge: no advertisement result within " + std::to_string(self->adResultTimeout) + " s");
      break;
    }
    co_await NextFrame{};
  }
  if (!self) co_return;
  if (!self->adShowSuccessful) {
    Message("广告未加载");
    co_return;
  }
  co_await WaitForSeconds{self->delayAfterAdClose};
  if (self) self->PlaceRewardedArrow();
}

}  // namespace quiver
