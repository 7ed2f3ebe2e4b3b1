/*
 * Runs the merge board: it lays out columns and cells, brings back stored arrows, picks cells for
 * new pieces and keeps the buy button in step with coins and space. Start sizes the grid and
 * numbers the cells before the delayed Restore, because the store keys are built from those
 * numbers. Purchases, gifts, boxes and fills walk the cells in the same row-by-row order and leave
 * the placing to GridColumn. UpdateBuyReady then decides which spawn button shows and whether it
 * pulses. Routines and delayed calls hold Ref handles, since the board may be gone when they
 * resume.
 */
#include "game/merge/GridMerge.h"

#include <algorithm>
#include <climits>

#include "core/base/UtilityRoutines.h"
#include "core/pools/BulletPoolTiers.h"
#include "core/sound/SoundModule.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "engine/scene/Templates.h"
#include "core/mechanics/BumpGeneric.h"
#include "core/modules/EffectModuleTextColorLerp.h"
#include "engine/tween/Tweens.h"
#include "game/ads/AdManagerBase.h"
#include "game/economy/CurrencyManager.h"
#include "game/common/GameStates.h"
#include "game/levels/LevelManager.h"
#include "game/merge/BulletLevelController.h"
#include "game/merge/BulletMerge.h"
#include "game/merge/GridColumn.h"
#include "game/merge/ColumnModifier.h"
#include "game/merge/GiftManager.h"
#include "game/merge/GridElement.h"
#include "game/merge/UnlockStatesManager.h"

using namespace engine;

namespace quiver {

namespace {
constexpr float kStepDelay = 0.02f;  // between the cells of a fill and the tiers of a raise

bool InMerge() {
  GameStates* states = GameStates::I();
  return states && states->CurrentState == GameStates::State::Merge;
}
}  // namespace

// Makes a bare piece at the anchor, or at the template's own pose when there is no anchor. It
// belongs to no cell yet: the caller has to Init it and hand it to one. Each failure returns null,
// so callers need a single check.
BulletMerge* GridMerge::CreatePiece(Transform* anchor) {
  BulletLevelController* table = BulletLevelController::I();
  if (!table || table->bulletMergeTemplate.empty()) {
    Log::Error("GridMerge: no merge piece template is set; no arrow is placed");
    return nullptr;
  }
  GameObject* copy = anchor ? Templates::Instantiate(table->bulletMergeTemplate, anchor->position(), anchor->rotation())
                            : Templates::Instantiate(table->bulletMergeTemplate);
  if (!copy) {
    Log::Error("GridMerge: template '" + table->bulletMergeTemplate + "' could not be made; no arrow is placed");
    return nullptr;
  }
  auto* piece = copy->GetComponent<BulletMerge>();
  if (!piece) {
    Log::Error("GridMerge: template '" + table->bulletMergeTemplate + "' carries no BulletMerge; no arrow is placed");
    Object::Destroy(copy);
  }
  return piece;
}

BulletMerge* GridMerge::CreatePieceAt(const Vector3& position, const Quaternion& rotation) {
  BulletLevelController* table = BulletLevelController::I();
  if (!table || table->bulletMergeTemplate.empty()) {
    Log::Error("GridMerge: no merge piece template is set; no piece is made");
    return nullptr;
  }
  GameObject* copy = Templates::Instantiate(table->bulletMergeTemplate, position, rotation);
  auto* piece = copy ? copy->GetComponent<BulletMerge>() : nullptr;
  // A copy without the component is useless to the caller, so it is removed and null is returned.
  if (copy && !piece) Object::Destroy(copy);
  return piece;
}

// The result is an index, not a count: 10 records give 9. The visual tiers are asked only when the
// table is absent or empty.
int32_t GridMerge::TopTier() {
  // The tier table rules: a tier without a record has no stats to fight with.
  if (BulletLevelController* table = BulletLevelController::I(); table && !table->bulletLevelContainers.empty())
    return static_cast<int32_t>(table->bulletLevelContainers.size()) - 1;
  if (BulletPoolTiers* visuals = BulletPoolTiers::I(); visuals && !visuals->Pools.empty())
    return static_cast<int32_t>(visuals->Pools.size()) - 1;
  // With neither source there is no cap: stored tiers are kept as they are and equal arrows can
  // keep merging.
  return INT32_MAX;
}

void GridMerge::Awake() {
  if (CurrencyManager* coins = CurrencyManager::I()) {
    Ref<GridMerge> self(this);
    coins->OnCurrencyChanged.Add(this, [self] {
      if (self) self->UpdateBuyReady();
    });
  }
  // The resting positions and scale are taken before the layout or a bump changes them.
  // CenterizeGrid computes from these, so repeated redraws do not add up their shifts.
  firstPositionX = transform()->position().x;
  if (freeArrowParticle) freeArrowParticlePos0 = freeArrowParticle->position();
  if (buyButtonSuccessBump) buyButtonScale0 = buyButtonSuccessBump->transform()->localScale();
  if (Screen::width() > 0) screenAspectRatio = static_cast<float>(Screen::height()) / static_cast<float>(Screen::width());
  if (mergeCam) mergeCamPos0 = mergeCam->position();
}

void GridMerge::TakeBoardSize() {
  UnlockStatesManager* unlocks = UnlockStatesManager::Instance.get();
  // Without the unlock manager the row and column counts already set on the board stay in force.
  if (!unlocks) return;
  const auto size = unlocks->GetGridSize();
  rowCount = size.height;
  columnCount = size.width;
}

void GridMerge::Start() {
  if (mergeCam) mergeCamPos0 = mergeCam->position();  // the camera may be set after creation
  // The size has to be known before CreateGrid, which uses both counts to switch columns and cells
  // on or off.
  TakeBoardSize();
  if (UnlockStatesManager* unlocks = UnlockStatesManager::Instance.get()) unlocks->SetGridMerge(this);
  CreateGrid();
  if (buyButtonSuccessBump && !buyButtonInsufficientFlash)
    buyButtonInsufficientFlash = Ref<EffectModuleTextColorLerp>(buyButtonSuccessBump->GetComponent<EffectModuleTextColorLerp>());
  if (spawnButton) spawnButton->onClick.Add(this, [this] { SpawnOneOrdered(); });
  if (spawnButtonWithAd) spawnButtonWithAd->onClick.Add(this, [this] { SpawnOneOrderedWithAd(); });
  if (playButton) playButton->onClick.Add(this, [this] { PlayButton(); });
  if (freeArrowParticle) {
    freeArrowParticlePos0 = freeArrowParticle->position();
    freeArrowParticle->gameObject()->SetActive(false);
  }
  // Must run before Restore: each cell's store key holds its row and column, and unnumbered cells
  // would all read the key of row 0, column 0.
  SetCoordinates();
  Ref<GridMerge> self(this);
  if (UtilityRoutines* host = UtilityRoutines::I())
    host->DelayedCall(kStepDelay, [self] {
      if (self) self->Restore();
    });
  else
    Log::Warning("GridMerge: no delayed-call host; the stored board is not restored");
}

void GridMerge::CreateGrid() {
  activeColumns.clear();
  for (size_t c = 0; c < columns.size(); ++c) {
    GridColumn* column = columns[c].get();
    if (!column) continue;
    const bool active = static_cast<int32_t>(c) < columnCount;
    column->gameObject()->SetActive(active);
    if (!active) continue;
    column->SetRowCount(rowCount);
    // The kept order decides the column numbers and the filling order. Unset columns are left out,
    // though they still use up one of the columnCount places.
    activeColumns.push_back(columns[c]);
  }
  CenterizeGrid();
}

void GridMerge::SetCoordinates() {
  for (size_t c = 0; c < activeColumns.size(); ++c) {
    GridColumn* column = activeColumns[c].get();
    if (!column) continue;
    // Columns are numbered by their place among the active ones. The modifier gets the same number
    // as the cells.
    if (column->modifier) column->modifier->columnIndex = static_cast<int32_t>(c);
    // Bounded by both the row count and the cells the column really has, so a shorter column is
    // numbered as far as it goes.
    for (int32_t r = 0; r < rowCount && r < static_cast<int32_t>(column->elements.size()); ++r) {
      if (GridElement* cell = column->elements[static_cast<size_t>(r)].get()) {
        cell->columnIndex = static_cast<int32_t>(c);
        cell->rowIndex = r;
      }
    }
  }
}

void GridMerge::CenterizeGrid() {
  // A board of two or fewer columns would divide by zero; it counts as the smallest board.
  const float f = columns.size() > 2 ? (static_cast<float>(activeColumns.size()) - 2.f) /
                                           (static_cast<float>(columns.size()) - 2.f)
                                     : 0.f;
  // With 4 of 6 columns active, f is (4 - 2) / (6 - 2) = 0.5, and the board stands halfway between
  // minPositionOffset and firstPositionX. One active column gives a negative f, which counts as 0.
  const float fc = Mathf::Clamp01(f);
  Vector3 p = transform()->position();
  p.x = minPositionOffset + (firstPositionX - minPositionOffset) * fc;
  transform()->SetPosition(p);
  if (mergeCam) {
    const Vector3 forward = mergeCam->forward();
    if (f == 1.f) {
      // The full board pulls the camera back on screens taller than 16:9. A height to width ratio
      // of 2 gives 2 / 1.7777778 - 1, about 0.125 of the shift; 16:9 or wider gives 0.
      const float b = Mathf::Max(0.f, screenAspectRatio / 1.7777778f - 1.f) * backShiftPerAspectRatioForLast;
      mergeCam->SetPosition(mergeCamPos0 - forward * b);
    } else {
      // Up to the threshold s is 0 and the curve gets the whole totalCamShift. With a threshold of
      // 0.25 and f at 0.5, s is a third, so the curve gets two thirds of it.
      const float s = Mathf::Clamp01((f - camShiftTreshold) / (1.f - camShiftTreshold));
      const float e = translateCurve.Evaluate(totalCamShift * (1.f - s));
      mergeCam->SetPosition(mergeCamPos0 + forward * e);
    }
  }
  // The board may have moved, so the standing pieces are given their anchors' new positions.
  for (GridElement* cell : ActiveElementsInOrder())
    if (cell->currentBullet && cell->bulletPosTarget) cell->currentBullet->SetTargetPos(cell->bulletPosTarget->position());
}

// Repeats the layout steps of Start after the board size changes, but not Restore: pieces on the
// board stay as they are and the store is not read.
void GridMerge::RedrawGrid() {
  TakeBoardSize();
  CreateGrid();
  SetCoordinates();
  UpdateBuyReady();
}

void GridMerge::Restore() {
  bool restored = false;
  for (GridElement* cell : ActiveElementsInOrder()) {
    // Runs for each active cell even after one has given an arrow; restored only remembers whether
    // any piece came back.
    cell->Init();
    restored = restored || cell->currentBullet;
  }
  Ref<GridMerge> self(this);
  UtilityRoutines* host = UtilityRoutines::I();
  host->DelayedCall(0.5f, [self] {
    if (!self) return;
    LevelManager* levels = LevelManager::I();
    const int32_t level = levels ? levels->LevelIndex : 0;
    AdManagerBase* ads = AdManagerBase::Instance.get();
    // With an ad manager the level has to reach firstRewardedSpawnLevel; without one, any level
    // after 0 will do. The refresh that follows makes the button take the new value into account.
    self->rewardedSpawnAvailable = ads ? level >= ads->firstRewardedSpawnLevel : level > 0;
    self->UpdateBuyReady();
  });
  if (restored) return;
  LevelManager* levels = LevelManager::I();
  // An empty board on level 0 is the first play: the tutorial shows and the play button hides. The
  // flag lets UpdateBuyReady bring the button back once CheckCanGo allows it.
  if (!levels || levels->LevelIndex == 0) {
    host->DelayedCall(0.25f, [self] {
      if (!self) return;
      if (self->tutorialObj) self->tutorialObj->SetActive(true);
      if (self->playButton) self->playButton->gameObject()->SetActive(false);
      self->playButtonHiddden = true;
    });
    return;
  }
  // A later level never starts on an empty board: one uncharged, uncounted arrow.
  BulletLevelController* table = BulletLevelController::I();
  const int32_t tier = table ? table->GetCurrentBulletSpawnLevel() : 0;
  if (GridElement* cell = FirstFreeElement()) cell->column->Spawn(tier, cell->rowIndex);
}

// Rows are the outer loop, so with three columns the first three cells are row 0 from column 0 to
// 2, then row 1 begins. New pieces therefore fill the board row by row.
std::vector<GridElement*> GridMerge::ActiveElementsInOrder() const {
  std::vector<GridElement*> cells;
  for (int32_t r = 0; r < rowCount; ++r)
    for (const auto& column : activeColumns)
      if (column)
        if (GridElement* cell = column->ActiveElement(r)) cells.push_back(cell);
  return cells;
}

// The excluded cells look empty but are spoken for, such as the cell of a gift that is still
// opening. Null means that no other cell is free.
GridElement* GridMerge::FirstFreeElement(const std::vector<GridElement*>& except) const {
  for (GridElement* cell : ActiveElementsInOrder())
    if (!cell->currentBullet && std::find(except.begin(), except.end(), cell) == except.end()) return cell;
  return nullptr;
}

int32_t GridMerge::GetEmptyCount() const {
  int32_t count = 0;
  for (GridElement* cell : ActiveElementsInOrder())
    if (!cell->currentBullet) ++count;
  return count;
}

// Counts from the store, where GetEmptyCount looks at the pieces. A gift is placed without saving,
// so it does not fill a cell in this count.
int32_t GridMerge::GetSavedEmptyCount() const {
  int32_t count = 0;
  for (GridElement* cell : ActiveElementsInOrder())
    if (PlayerPrefs::GetInt(cell->StoreKey(), -1) < 0) ++count;
  return count;
}

void GridMerge::ShowGroup(const Ref<Button>& button, bool on) {
  if (!button) return;
  Transform* group = button->transform()->parent();
  // Switches the button's grandparent if there is one, else its parent, else the button itself.
  // The two spawn buttons need separate groups, or hiding one would hide the other.
  if (group && group->parent()) group = group->parent();
  (group ? group->gameObject() : button->gameObject())->SetActive(on);
}

// Called after anything that may change coins, space or phase, so it has to bear repeated calls.
// It brings back a hidden play button, tells the gift counter about free space, then settles the
// buy button. Outside the merge phase it stops there with the not-ready picture and leaves the
// button groups alone.
void GridMerge::UpdateBuyReady() {
  if (playButtonHiddden && CheckCanGo()) {
    if (playButton) {
      playButton->gameObject()->SetActive(true);
      Tweens::PunchScale(playButton->transform(), Vector3::one() * 0.1f, 0.5f, 10, 1.f);
    }
    playButtonHiddden = false;
  }
  availableSpace = CheckForAvailableSpace();
  if (availableSpace)
    if (GiftManager* gifts = GiftManager::I()) gifts->SpaceAvailable();
  Transform* bump = buyButtonSuccessBump ? buyButtonSuccessBump->transform() : nullptr;
  auto picture = [this](bool ready) {
    if (buyButtonImage) buyButtonImage->SetSprite(ready ? buyButtonReady : buyButtonNotReady);
  };
  auto stopBump = [this, bump] {
    if (buyButtonSuccessBump) buyButtonSuccessBump->SetCanInfiniteBump(false);
    isBuyBumping = false;
    if (!bump) return;
    // Killed now and once more after 0.3 s, so that a tween started on the button in between ends
    // too.
    Tweens::Kill(bump);
    Ref<Transform> ref(bump);
    if (UtilityRoutines* host = UtilityRoutines::I())
      host->DelayedCall(0.3f, [ref] {
        if (ref) Tweens::Kill(ref.get());
      });
  };
  // The ratio bar serves both spawn buttons, so it moves under whichever one is shown. The upgrade
  // animation follows to the bar's grandparent, which is read after the bar has moved.
  auto barUnder = [this](const Ref<Button>& button) {
    if (!button || !bulletRatioBar) return;
    if (Transform* parent = button->transform()->parent()) {
      bulletRatioBar->SetParent(parent, true);
      bulletRatioBar->SetAsFirstSibling();
    }
    if (bulletTierUpgradeAnimation && bulletRatioBar->parent() && bulletRatioBar->parent()->parent()) {
      bulletTierUpgradeAnimation->SetParent(bulletRatioBar->parent()->parent(), true);
      bulletTierUpgradeAnimation->SetAsFirstSibling();
    }
  };
  if (bump && !bump->gameObject()->activeInHierarchy()) {
    picture(false);
    buyButtonClickable = true;
    Tweens::Kill(bump);
  }
  if (!InMerge()) {
    if (buyButtonSuccessBump) buyButtonSuccessBump->SetCanInfiniteBump(false);
    isBuyBumping = false;
    picture(false);
    return;
  }
  BulletLevelController* table = BulletLevelController::I();
  const int32_t price = table ? table->GetSpawnCost() : 0;
  CurrencyManager* coins = CurrencyManager::I();
  const bool affordable = coins && coins->CanLoseCurrency(false, price);
  if (availableSpace && affordable) {
    // The other group is hidden first, so one spawn button is shown at a time.
    ShowGroup(spawnButtonWithAd, false);
    ShowGroup(spawnButton, true);
    barUnder(spawnButton);
    if (!isBuyBumping && bump) {
      // Set before the delay, so refreshes during the 0.6 s do not start a second pulse. The
      // delayed call tests it again, which lets stopBump cancel a pulse that has not begun.
      isBuyBumping = true;
      Ref<Transform> ref(bump);
      const Vector3 rest = buyButtonScale0;
      Ref<GridMerge> self(this);
      if (UtilityRoutines* host = UtilityRoutines::I())
        host->DelayedCall(0.6f, [self, ref, rest] {
          if (!self || !ref || !self->isBuyBumping) return;
          // A killed punch can leave the button between sizes, so the endless pulse starts from
          // the resting scale.
          ref->SetLocalScale(rest);
          Tweens::PunchScale(ref.get(), Vector3::one() * 0.08f, 0.8f, 1, 1.f).SetLoops(-1);
        });
    }
    picture(true);
    buyButtonClickable = true;
    return;
  }
  stopBump();
  picture(false);
  buyButtonClickable = false;
  // Reached when space or coins are lacking. The rewarded button needs a free cell, so it is
  // offered only for missing coins; a full board shows the normal button as not ready.
  const bool offerRewarded = availableSpace && rewardedSpawnAvailable;
  ShowGroup(spawnButtonWithAd, offerRewarded);
  ShowGroup(spawnButton, !offerRewarded);
  barUnder(offerRewarded ? spawnButtonWithAd : spawnButton);
}

std::vector<GridElement*> GridMerge::Reserved() const {
  GiftManager* gifts = GiftManager::I();
  return gifts ? gifts->Reserved() : std::vector<GridElement*>{};
}

void GridMerge::AfterArrowPlaced() {
  BulletLevelController* table = BulletLevelController::I();
  // The price is read before BulletSpawned counts this arrow, so the charge is the price that held
  // when it was placed.
  const int32_t price = table ? table->GetSpawnCost() : 0;
  // Taken only when the total covers it: LoseCurrency refuses a shortfall.
  if (CurrencyManager* coins = CurrencyManager::I()) coins->LoseCurrency(false, price);
  if (table) table->BulletSpawned();
  // Comes after the payment and the count, so the button is judged by the new coins and price.
  UpdateBuyReady();
  if (tutorialObj) tutorialObj->SetActive(false);
}

void GridMerge::SpawnOneOrdered() {
  if (buyButtonClickable && buyButtonSuccessBump) buyButtonSuccessBump->BumpObj();
  BulletLevelController* table = BulletLevelController::I();
  const int32_t price = table ? table->GetSpawnCost() : 0;
  CurrencyManager* coins = CurrencyManager::I();
  if (canPlayButton && coins && coins->CanLoseCurrency(false, price)) {
    if (SoundModule* sound = SoundModule::Instance.get()) sound->PlayClip(SoundModule::SoundPlayableType::Click2, 1.f);
    // A cell reserved for an opening gift is not free: the gift's arrow would be lost.
    GridElement* cell = FirstFreeElement(Reserved());
    // With no free cell the press ends here: nothing is charged and the missing-coins signals
    // below stay quiet.
    if (!cell) return;
    const int32_t tier = table ? table->GetCurrentBulletSpawnLevel() : 0;
    // Payment follows only when the column accepts the arrow.
    if (!cell->column->TryToSpawn(tier, cell->rowIndex)) return;
    AfterArrowPlaced();
    return;
  }
  if (coins) coins->InsufficientTotalCoin();
  if (buyButtonInsufficientFlash) buyButtonInsufficientFlash->ActivateModule();
  if (buyButtonSuccessBump) buyButtonSuccessBump->BumpObj();
}

// Unlike a purchase, this does not ask for the price first. The arrow is placed even when the
// coins fall short, and AfterArrowPlaced takes the price only if they cover it.
bool GridMerge::SpawnArrowInLevel(int32_t level) {
  GridElement* cell = FirstFreeElement(Reserved());
  if (!cell || !cell->column->TryToSpawn(level, cell->rowIndex)) return false;
  AfterArrowPlaced();
  FlyFreeArrowParticle(cell);
  return true;
}

void GridMerge::FlyFreeArrowParticle(GridElement* cell) {
  if (!freeArrowParticle || !cell) return;
  Transform* particle = freeArrowParticle.get();
  // The last flight left the particle at a cell, so it goes back to its start before it is shown.
  particle->SetPosition(freeArrowParticlePos0);
  particle->gameObject()->SetActive(true);
  Ref<GridMerge> self(this);
  Ref<Transform> ref(particle);
  Tweens::Move(particle, cell->transform()->position() + Vector3{0.f, 0.3f, 0.f}, 0.5f).OnComplete([self, ref] {
    if (ref) ref->gameObject()->SetActive(false);
    if (self) self->UpdateBuyReady();
  });
}

void GridMerge::SpawnGifts() {
  if (buyButtonSuccessBump) buyButtonSuccessBump->BumpObj();
  // Leaves out the reserved cells itself, whereas SpawnGiftsExcept relies on the list its caller
  // passes.
  if (GridElement* cell = FirstFreeElement(Reserved()); cell && cell->column) cell->column->TryToSpawnGift(cell->rowIndex);
  UpdateBuyReady();
}

void GridMerge::SpawnGiftsExcept(const std::vector<GridElement*>& cells) {
  if (buyButtonSuccessBump) buyButtonSuccessBump->BumpObj();
  if (GridElement* cell = FirstFreeElement(cells); cell && cell->column) cell->column->TryToSpawnGift(cell->rowIndex);
  if (SoundModule* sound = SoundModule::Instance.get()) sound->PlayClip(SoundModule::SoundPlayableType::GiftCreate, 1.f);
  UpdateBuyReady();
}

void GridMerge::SpawnMysteryBoxExcept(const std::vector<GridElement*>& cells) {
  if (GridElement* cell = FirstFreeElement(cells); cell && cell->column) cell->column->TryToSpawnMysteryBox(cell->rowIndex);
  if (SoundModule* sound = SoundModule::Instance.get()) sound->PlayClip(SoundModule::SoundPlayableType::GiftCreate, 1.f);
  UpdateBuyReady();
}

void GridMerge::FillWithLevel(int32_t level) { StartRoutine(FillWithLevelRoutine(Ref<GridMerge>(this), level), "Fill"); }

Routine GridMerge::FillWithLevelRoutine(Ref<GridMerge> self, int32_t level) {
  std::vector<Ref<GridElement>> cells;
  // Kept as Ref handles because cells or pieces can disappear during the waits; raw pointers could
  // not show that.
  for (GridElement* raw : self->ActiveElementsInOrder()) cells.emplace_back(raw);
  for (const Ref<GridElement>& cell : cells) {
    if (!self) co_return;
    if (!cell) continue;
    if (!cell->currentBullet) {
      // Asked for anew at each empty cell, since a gift may have been touched or finished opening
      // during the last wait.
      const auto reserved = self->Reserved();
      if (std::find(reserved.begin(), reserved.end(), cell.get()) != reserved.end()) continue;
      // Each placed arrow is counted like a bought one and charged when the coins cover it.
      if (cell->column && cell->column->TryToSpawn(level, cell->rowIndex)) self->AfterArrowPlaced();
      co_await WaitForSeconds{kStepDelay};
      continue;
    }
    if (!cell->currentBullet->isBullet()) continue;
    // Filling to level 4 raises a tier 2 arrow step by step to 4 without a wait, or stops at the
    // top tier if that is lower. Arrows already at 4 or above are left alone.
    while (cell->currentBullet && cell->currentBullet->Level < level && cell->currentBullet->Level < TopTier()) {
      cell->currentBullet->UpgradeLevel();
      cell->SaveBullet();
    }
  }
}

void GridMerge::UpgradeMinLevels(int32_t level) {
  StartRoutine(UpgradeMinLevelsRoutine(Ref<GridMerge>(this), level), "UpgradeMinLevels");
}

Routine GridMerge::UpgradeMinLevelsRoutine(Ref<GridMerge> self, int32_t level) {
  std::vector<Ref<GridElement>> cells;
  for (GridElement* cell : self->ActiveElementsInOrder()) cells.emplace_back(cell);
  for (const Ref<GridElement>& cell : cells) {
    // The whole condition is tested again after each wait, because the board, the cell or its
    // piece may be gone by then. Empty cells and gifts are passed over, so unlike a fill this adds
    // no arrows.
    while (self && cell && cell->currentBullet && cell->currentBullet->isBullet() &&
           cell->currentBullet->Level < level && cell->currentBullet->Level < TopTier()) {
      cell->currentBullet->UpgradeLevel();
      cell->SaveBullet();
      co_await WaitForSeconds{kStepDelay};
    }
    if (!self) co_return;
  }
}

// Tells the other pieces which tier is being held. The held piece is left out, and switched-off
// columns are covered too.
void GridMerge::HoldElement(BulletMerge* piece) {
  if (!piece) return;
  const int32_t level = piece->Level;
  for (const auto& column : columns) {
    if (!column) continue;
    for (const auto& cell : column->elements)
      if (cell && cell->currentBullet && cell->currentBullet.get() != piece) cell->currentBullet->HoldABullet(level);
  }
}

// Reaches the formerly held piece as well, because by now the drag may have moved it to another
// cell or merged it.
void GridMerge::StopHoldElement() {
  for (const auto& column : columns) {
    if (!column) continue;
    for (const auto& cell : column->elements)
      if (cell && cell->currentBullet) cell->currentBullet->StopHoldingABullet();
  }
}

void GridMerge::OnMergeHappened() {
  // The callback is optional, and calling an empty std::function would throw.
  if (onMergeHappenedCallback) onMergeHappenedCallback();
}

int32_t GridMerge::ArrowCount() const {
  int32_t n = 0;
  for (GridElement* cell : ActiveElementsInOrder())
    if (cell->currentBullet && cell->currentBullet->isBullet()) ++n;
  return n;
}

void GridMerge::PutOnlyArrowToFirstElement() {
  const auto cells = ActiveElementsInOrder();
  // Anything in the first cell, even a gift, leaves the board as it is.
  if (cells.empty() || cells.front()->currentBullet) return;
  Log::Debug("0 is empty");
  for (GridElement* cell : cells) {
    if (!cell->currentBullet || !cell->currentBullet->isBullet()) continue;
    Log::Debug("Found bullet");
    Log::Debug("Moving bullet");
    // The forced move is used because no cell is selected here. Only the first arrow found moves:
    // with arrows in the fourth and sixth cells, the fourth cell's goes to the front and the other
    // stays.
    cell->SwapBulletsForced(cells.front());
    return;
  }
}

}  // namespace quiver
