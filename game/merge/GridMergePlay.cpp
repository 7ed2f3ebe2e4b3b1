// The play sequence of the merge board: from Play through the buff roll and the arrows' way to
// the collectors, to the hand-over of every arrow and clone to the bow and the run.
#include <algorithm>

#include "core/base/UtilityRoutines.h"
#include "core/camera/CameraManager.h"
#include "core/mechanics/AsymmetricalBump.h"
#include "core/mechanics/BumpGeneric.h"
#include "core/mechanics/ScaleDown.h"
#include "core/pools/ObjectPooler.h"
#include "core/pools/BulletPoolTiers.h"
#include "core/sound/SoundModule.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/common/GameStates.h"
#include "game/merge/BulletLevelController.h"
#include "game/merge/BulletMerge.h"
#include "game/merge/BulletSpawnLevelController.h"
#include "game/merge/ColumnBulletCollector.h"
#include "game/merge/ColumnModifier.h"
#include "game/merge/ColumnModifierController.h"
#include "game/merge/GiftManager.h"
#include "game/merge/GridColumn.h"
#include "game/merge/GridElement.h"
#include "game/merge/GridMerge.h"
#include "game/merge/MergeController.h"
#include "game/merge/MergeGunController.h"

using namespace engine;

namespace quiver {

namespace {
void Play(SoundModule::SoundPlayableType type) {
  if (SoundModule* sound = SoundModule::Instance.get()) sound->PlayClip(type, 1.f);
}

// A column without a modifier reads as None, so callers can pass any live column without a null
// test of their own.
ColumnModifierType FirstType(const GridColumn& column) {
  return column.modifier ? column.modifier->CurrentType : ColumnModifierType::None;
}
ColumnModifierType SecondType(const GridColumn& column) {
  return column.modifier ? column.modifier->CurrentSecondType : ColumnModifierType::None;
}
bool Multiplies(ColumnModifierType type) { return type == ColumnModifierType::X2 || type == ColumnModifierType::X3; }

// Each flag sets its own bits, so a piece that is both on frost and on fire carries Ice and Fire
// together; one with no flag gives 0.
BulletTags TagsOf(const BulletMerge& piece) {
  return static_cast<BulletTags>((piece.IsOnFrost ? static_cast<int32_t>(BulletTags::Ice) : 0) |
                                 (piece.IsOnFire ? static_cast<int32_t>(BulletTags::Fire) : 0) |
                                 (piece.IsOnLightning ? static_cast<int32_t>(BulletTags::Electric) : 0));
}

// Slides a button's object to `to` and hides it when it gets there.
void SlideAway(GameObject* obj, Vector3 to) {
  // A null object is accepted, so results of GroupOf can be passed straight in. The tween callback
  // holds a Ref because the object may be destroyed during the half second of movement.
  if (!obj) return;
  Ref<GameObject> ref(obj);
  Tweens::Move(obj->transform(), to, 0.5f).OnComplete([ref] {
    if (ref) ref->SetActive(false);
  });
}

// Climbs two levels when it can: the grandparent if there is one, else the parent, else the
// button's own object. Moving that ancestor takes whatever else hangs under it along with the
// button.
GameObject* GroupOf(const Ref<Button>& button) {
  if (!button) return nullptr;
  Transform* group = button->transform()->parent();
  if (group && group->parent()) group = group->parent();
  return group ? group->gameObject() : button->gameObject();
}
}  // namespace

bool GridMerge::CheckCanGo() const {
  return std::any_of(columns.begin(), columns.end(),
                     [](const Ref<GridColumn>& column) { return column && column->GetOccupiedElementCount() > 0; });
}

void GridMerge::PlayButton() {
  // The three tests come before any change, so a refused press leaves the board as it was.
  // Clearing canPlayButton next makes a second press return here, which keeps a second sequence
  // from starting.
  if (!canPlayButton || tutorialLock || !CheckCanGo()) return;
  canPlayButton = false;
  IsTransition = true;
  UpdateBuyReady();
  if (MergeController* input = MergeController::I()) input->ToIdle();
  Play(SoundModule::SoundPlayableType::Click2);
  StartRoutine(SequenceRoutine(Ref<GridMerge>(this)), "PlaySequence");
}

void GridMerge::BuffCompleted() { waitingForBuff = false; }

void GridMerge::SecondBuffActivated() {
  // Set before the controller is called: if the roll reports its end inside that call,
  // SecondBuffCompleted clears the flag and it stays cleared. Without a controller the flag is
  // dropped at once, so the sequence has nothing to wait for.
  waitingForSecondBuff = true;
  if (ColumnModifierController* buffs = ColumnModifierController::I())
    buffs->SecondBuffActivated();
  else
    waitingForSecondBuff = false;
}

void GridMerge::SecondBuffCompleted() { waitingForSecondBuff = false; }

void GridMerge::LuckTokenActivated() {
  if (ColumnModifierController* buffs = ColumnModifierController::I()) buffs->LevelGenerateWithLuck();
}

void GridMerge::LuckReady() {
  if (ColumnModifierController* buffs = ColumnModifierController::I()) buffs->LuckTokenReady();
}

// Raises the number of arrivals needed by one, so each clone reported here must also lead to an
// ABulletReached call; otherwise the sequence ends through the arrival timeout.
void GridMerge::CloneMade(BulletMerge* clone) {
  (void)clone;
  sentCount_ += 1;
}

void GridMerge::ABulletReached() {
  reachedCount += 1;
  CheckAllReached();
}

// Needs sendingDone_ as well as matching counts. With three arrows to send, the first may land
// before the second leaves, giving 1 reached of 1 sent; without the flag the hand-over would start
// there. didStop lets it start once only.
void GridMerge::CheckAllReached() {
  // Counted against what was actually sent: a buff that made fewer clones than it promised, or
  // none, cannot hold the sequence.
  if (didStop || !sendingDone_ || reachedCount < sentCount_) return;
  didStop = true;
  AllReached();
}

// Starts two independent things: the collect-start state change, after progressBarDelay when a
// routine host exists and immediately otherwise, and the hand-over, which does not wait for that
// delay. Callers set didStop first.
void GridMerge::AllReached() {
  Ref<GridMerge> self(this);
  auto collectStart = [self] {
    if (GameStates* states = GameStates::I(); self && states) states->MergeToCollectStart();
  };
  GameStates* states = GameStates::I();
  if (UtilityRoutines* host = UtilityRoutines::I())
    host->DelayedCall(states ? states->progressBarDelay : 0.f, collectStart);
  else
    collectStart();
  StartRoutine(HandOverRoutine(self), "HandOver");
}

// Walks all elements of each column, not just the active ones, and deletes whatever is not an
// arrow.
void GridMerge::DestroyGridGifts() {
  for (const auto& column : columns) {
    if (!column) continue;
    for (const auto& cell : column->elements)
      if (cell && cell->currentBullet && !cell->currentBullet->isBullet()) cell->currentBullet->Delete();
  }
}

void GridMerge::Fade() {
  // A fade still running is stopped first, so two tweens never drive the board's z at once.
  fadeTween.Kill();
  fadeTween = Tweens::MoveZ(transform(), fadeTargetZ, fadeDuration).SetEase(fadeCurve);
}

void GridMerge::BulletInsert() {
  if (bulletInsertBump) bulletInsertBump->BumpObj();
  if (bulletInsertParticleHolder) {
    // Switching off and on again restarts the effect even when the previous arrow left the holder
    // active.
    bulletInsertParticleHolder->SetActive(false);
    bulletInsertParticleHolder->SetActive(true);
  }
  Play(SoundModule::SoundPlayableType::GridArrowToBow);
}

Routine GridMerge::SequenceRoutine(Ref<GridMerge> self) {
  if (MergeController* input = MergeController::I()) input->EditFinished();
  self->onButtonPressedFirst.Invoke();
  self->handOver.onHideLevelBar.Invoke();
  // Listeners run inside Invoke and may destroy the board, so self is tested again here, as it is
  // after the waits below.
  if (!self) co_return;
  if (self->spawnButton) {
    // Taken once, before anything moves. All targets derive from this position, so the buttons end
    // 1000 units to its right (Play) or left (the buys), wherever they started.
    const Vector3 paid = self->spawnButton->transform()->position();
    if (self->playButton) SlideAway(self->playButton->gameObject(), paid + Vector3{1000.f, 0.f, 0.f});
    SlideAway(self->spawnButton->gameObject(), paid - Vector3{1000.f, 0.f, 0.f});
    SlideAway(GroupOf(self->spawnButtonWithAd), paid - Vector3{1000.f, 0.f, 0.f});
    if (self->rareSpawnButtonWithAd) SlideAway(self->rareSpawnButtonWithAd->gameObject(), paid - Vector3{1000.f, 0.f, 0.f});
  }
  if (BulletSpawnLevelController* steps = BulletSpawnLevelController::Instance.get()) steps->OnGameStart();
  co_await WaitForSeconds{self->delayBeforeSlotMachine};
  if (!self) co_return;

  self->onFirstSlotStarted.Invoke();
  if (!self) co_return;
  // Without a controller nobody would report the end of the roll, so it is marked complete here
  // and the wait below passes at once.
  if (ColumnModifierController* buffs = ColumnModifierController::I())
    buffs->LevelGenerated();
  else
    self->BuffCompleted();
  Log::Debug("Started slot sequence");
  // A roll that never reports its end (its machine gone) must not hold the level.
  const float buffLimit = self->buffWaitLimit;
  for (float waited = 0.f; self && self->waitingForBuff; waited += Time::deltaTime()) {
    if (waited >= buffLimit) {
      Log::Warning("GridMerge: the buff roll did not end within " + std::to_string(buffLimit) + " s; going on");
      self->waitingForBuff = false;
      break;
    }
    co_await NextFrame{};
  }
  if (!self) co_return;
  Log::Debug("Ended slot sequence 1");
  self->onFirstSlotEnded.Invoke();
  if (!self) co_return;
  // Passes straight through unless SecondBuffActivated was called during the first roll or by an
  // onFirstSlotEnded listener. The limit counts afresh, so at the default 30 s the two waits
  // together can take about 60 s.
  for (float waited = 0.f; self && self->waitingForSecondBuff; waited += Time::deltaTime()) {
    if (waited >= buffLimit) {
      Log::Warning("GridMerge: the second buff roll did not end within " + std::to_string(buffLimit) + " s; going on");
      self->waitingForSecondBuff = false;
      break;
    }
    co_await NextFrame{};
  }
  if (!self) co_return;
  co_await WaitForSeconds{self->delayAfterBuff};
  if (!self) co_return;

  if (GiftManager* gifts = GiftManager::I()) gifts->gridMode = false;
  // Done before the counting and the flights, which are meant for arrows only.
  self->DestroyGridGifts();
  if (GiftManager* gifts = GiftManager::I()) gifts->DeleteUnusedGifts();

  // An estimate used for spacing, not for completion, which goes by sentCount_. If a column's two
  // modifiers add 3 extra pieces in total, its 2 occupied cells count as (1 + 3) * 2 = 8. With the
  // defaults, 40 expected pieces would need 4 s, above the 3 s maximum, so toGunCooldown drops to
  // 3 / 40 = 0.075 s.
  self->expectedCount = 0;
  for (const auto& column : self->columns) {
    if (!column) continue;
    int32_t m = 1 + ExtraPiecesOf(FirstType(*column)) + ExtraPiecesOf(SecondType(*column));
    self->expectedCount += m * column->GetOccupiedElementCount();
  }
  if (self->expectedCount > 0 && self->maxToGunTime < self->toGunCooldown * static_cast<float>(self->expectedCount))
    self->toGunCooldown = self->maxToGunTime / static_cast<float>(self->expectedCount);

  // A copy, because the loop is suspended between arrows and the board's own list could change
  // meanwhile. The cells of each column are copied for the same reason.
  std::vector<Ref<GridColumn>> order = self->columns;
  for (const Ref<GridColumn>& column : order) {
    if (!self) co_return;
    if (!column || column->GetOccupiedElementCount() == 0) continue;
    std::vector<Ref<GridElement>> cells = column->activeElements;
    for (const Ref<GridElement>& cell : cells) {
      if (!self) co_return;
      if (!cell || !cell->currentBullet || !cell->currentBullet->isBullet()) continue;
      BulletMerge* piece = cell->currentBullet.get();
      ColumnBulletCollector* collector = column->bulletCollector.get();
      // Without a collector the piece is aimed at its own place and rotation, so it still gets a
      // target and is counted like the others.
      piece->SetTargetPos(collector ? collector->GetTargetPos(piece) : piece->transform()->position());
      piece->SetTargetRot(collector ? collector->Point()->rotation() : piece->transform()->rotation());
      // The earlier handler is kept and runs first. Clones it reports through CloneMade are then
      // already in sentCount_ when this arrival is checked.
      auto previous = std::move(piece->onTargetReached);
      piece->onTargetReached = [self, previous] {
        if (previous) previous();
        if (self) self->ABulletReached();
      };
      self->sentCount_ += 1;
      Play(SoundModule::SoundPlayableType::GridArrowMove);
      // The wait also follows the last arrow of a column, so with the defaults a column of three
      // takes 3 * 0.33 + 0.1 = 1.09 s before the next one starts.
      co_await WaitForSeconds{self->inColumnDelay};
    }
    if (!self) co_return;
    co_await WaitForSeconds{self->betweenColumnDelay};
  }
  if (!self) co_return;
  self->sendingDone_ = true;
  // The last arrival may have come before sendingDone_ was set, and no further ABulletReached
  // would follow it, so the check is repeated by hand.
  self->CheckAllReached();
  // An arrival that never comes (a piece taken away on its way) must not hold the level either.
  const float timeout = self->arrivalTimeout;
  for (float waited = 0.f; self && !self->didStop; waited += Time::deltaTime()) {
    if (waited >= timeout) {
      Log::Warning("GridMerge: " + std::to_string(self->sentCount_ - self->reachedCount) +
                   " arrivals missing after " + std::to_string(timeout) + " s; handing over without them");
      // Set before AllReached so that a straggler landing later returns early in CheckAllReached
      // instead of starting a second hand-over.
      self->didStop = true;
      self->AllReached();
      break;
    }
    co_await NextFrame{};
  }
}

Routine GridMerge::HandOverRoutine(Ref<GridMerge> self) {
  if (self->isPassingArrowMerge) Time::SetTimeScale(10.f);
  // The list is rebuilt from the cells, not from the arrivals, so an arrow that missed the timeout
  // but still belongs to its cell is handed over too. The order, each arrow followed by its
  // clones, is also the launch order below. Clones are taken only from columns with an X2 or X3
  // modifier.
  self->reachedList.clear();
  for (const auto& column : self->columns) {
    if (!column) continue;
    const bool cloned = Multiplies(FirstType(*column)) || Multiplies(SecondType(*column));
    for (const auto& cell : column->activeElements) {
      if (!cell || !cell->currentBullet || !cell->currentBullet->isBullet()) continue;
      self->reachedList.push_back(cell->currentBullet);
      if (cloned)
        for (const auto& clone : cell->cloneBullets)
          if (clone) self->reachedList.push_back(clone);
    }
  }
  size_t tiers = 0;
  if (BulletPoolTiers* visuals = BulletPoolTiers::I()) tiers = visuals->Pools.size();
  if (tiers == 0)
    if (BulletLevelController* table = BulletLevelController::I()) tiers = table->bulletLevelContainers.size();
  // One counter per tier, indexed by Level: pieces of levels 0, 0 and 2 with three tiers give 2,
  // 0, 1. A level outside the range is left out here but still enters the damage average.
  self->countList.assign(tiers, 0);
  BulletLevelController* table = BulletLevelController::I();
  float sum = 0.f;
  for (const auto& piece : self->reachedList) {
    sum += static_cast<float>(table ? table->GetDamageInt(piece->Level) : 0);
    if (piece->Level >= 0 && static_cast<size_t>(piece->Level) < self->countList.size())
      self->countList[static_cast<size_t>(piece->Level)] += 1;
  }
  if (self->reachedList.empty()) {
    Log::Warning("GridMerge: no arrow reached the bow; the average damage stays 1");
    self->averageDamage = 1.f;
  } else {
    // Clones weigh as much as their originals: damages 10, 10 and 40 give 60 / 3 = 20. The empty
    // case is handled apart to avoid dividing by zero.
    self->averageDamage = sum / static_cast<float>(self->reachedList.size());
  }
  self->onDamageRegistered.Invoke();
  if (!self) co_return;

  // Must precede the onAddBullet calls in the launch loop, or the cleaning would take away arrows
  // just added.
  self->handOver.onCleanMagazine.Invoke();
  self->Fade();
  if (GameStates* states = GameStates::I()) states->MergeEnd();
  if (!self) co_return;
  GameStates* states = GameStates::I();
  if (CameraManager* camera = CameraManager::I(); camera && states && states->camCollect) {
    Ref<Transform> collect = states->camCollect;
    // The collect transform becomes the base target only once the camera has arrived. This flight
    // runs alongside the arrows' launch; nothing here waits for it.
    camera->GoToTransformInDuration(collect.get(), states->mergeToCollectDuration, [collect] {
      if (CameraManager* cam = CameraManager::I(); cam && collect) cam->SetBaseTarget(collect.get(), true);
    });
  }

  co_await WaitForSeconds{self->toGunFirstDelay};
  if (!self) co_return;
  int32_t total = 0;
  // Shared ownership, because the arrival callbacks may still run after this routine has given up
  // waiting and ended.
  auto shrunk = std::make_shared<int32_t>(0);
  const std::vector<Ref<BulletMerge>> pieces = self->reachedList;
  int32_t launched = 0;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Ref<BulletMerge>& piece = pieces[i];
    if (!piece) {
      *shrunk += 1;  // gone on its way: nothing to wait for
      continue;
    }
    self->handOver.onAddBullet.Invoke(piece->Level, TagsOf(*piece));
    if (!self || !piece) co_return;
    piece->ToBow();
    Play(SoundModule::SoundPlayableType::GridArrowMove);
    total += piece->bowBoostCoefficient;
    launched += 1;
    piece->onTargetReachedWithBullet = [self, shrunk](BulletMerge* arrived) {
      // The shrink takes time and the piece may be gone when it ends. The counter is therefore
      // raised before the test of ref, so a lost piece cannot hold up the wait below.
      Ref<BulletMerge> ref(arrived);
      auto inserted = [self, shrunk, ref] {
        *shrunk += 1;
        if (!ref) return;
        if (MergeGunController* guns = MergeGunController::I()) guns->AddLevel(ref->bowBoostCoefficient);
        if (self) self->BulletInsert();
        ref->Delete();
      };
      // Clearing the handler can destroy this lambda and its captures while it runs. What is
      // needed later was already copied into inserted, so past this point only locals and the
      // parameter may be used.
      arrived->onTargetReachedWithBullet = nullptr;
      if (arrived->scaleDown)
        arrived->scaleDown->TriggerDeactivationEffect(arrived->transform(), inserted);
      else
        inserted();
    };
    if (i + 1 < pieces.size()) {
      co_await WaitForSeconds{self->toGunCooldown};
      if (!self) co_return;
    }
  }
  MergeGunController* guns = MergeGunController::I();
  if (guns) {
    // Known only after the last launch: the sum of the boosts that the arriving pieces add one by
    // one through AddLevel.
    guns->rawReachTarget = total;
    guns->CalculateMoveSpeed();
  }
  // Bounded: a flight or a shrink that never reports back cannot hold the level.
  const float limit = self->toBowTotalDuration + 1.f + (guns ? guns->movePeriod : 0.f) + self->arrivalTimeout;
  // Includes pieces that were already gone, since they were added to shrunk in the loop: of 5
  // pieces with 1 gone, 4 insertions are still awaited.
  const auto expected = static_cast<int32_t>(pieces.size());
  // Ends when the pieces are in and the meter, if there is one, allows the start. With the
  // defaults the limit is 1 + 1 + 5 = 7 s plus the meter's movePeriod.
  for (float waited = 0.f;; waited += Time::deltaTime()) {
    MergeGunController* meter = MergeGunController::I();
    if (*shrunk >= expected && (!meter || meter->CanStart)) break;
    if (waited >= limit) {
      Log::Warning("GridMerge: the bow did not take every arrow within " + std::to_string(limit) + " s; going on");
      break;
    }
    co_await NextFrame{};
    if (!self) co_return;
  }
  (void)launched;

  if (self->progressFinishGunBump) self->progressFinishGunBump->Activate();
  if (Transform* at = self->progressFinishGunParticleTarget.get())
    ObjectPooler::SpawnFromPool(ObjectPooler::ObjectType::ProgressFinishGun, at->position(), at->rotation());
  co_await WaitForSeconds{self->progressFinalDelay};
  if (!self) co_return;

  self->handOver.onCloseHud.Invoke();
  if (!self) co_return;
  if (self->isPassingArrowMerge) Time::SetTimeScale(1.f);
  // Measured in unscaled time, so the 10 s cap does not depend on the time scale. With no
  // isHudFading function set, the wait is skipped.
  for (float waited = 0.f; self && self->handOver.isHudFading && self->handOver.isHudFading(); waited += Time::unscaledDeltaTime()) {
    if (waited >= 10.f) break;  // a fade that never ends must not hold the level
    co_await NextFrame{};
  }
  if (!self) co_return;

  // The per-tier counts go out before the state change, with a short pause between, so listeners
  // can prepare their pools ahead of the collect phase.
  self->handOver.onPrewarm.Invoke(self->countList);
  self->countList.clear();
  co_await WaitForSeconds{0.1f};
  if (!self) co_return;
  if (GameStates* states = GameStates::I()) states->MergeToCollectEnd();
}

}  // namespace quiver
