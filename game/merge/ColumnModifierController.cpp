/*
 * Rolls buffs onto columns and applies them to arrows. A roll goes through ChooseBuffsAndPlaces,
 * which pairs types with distinct columns, and then Place, which hands each pair to its
 * GridColumn. A LuckModifierHead then receives the result, or the gates show it at once when there
 * is no head. Gates later call ApplyEffect, which changes the arrow or clones it. The lists
 * bulletsAffecting and bulletsCreated last from call to call and keep an arrow or clone from being
 * buffed again.
 */
#include "game/merge/ColumnModifierController.h"

#include <algorithm>
#include <cmath>

#include "core/base/ListExtensions.h"
#include "core/ui/CanvasMessageText.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/merge/BulletMerge.h"
#include "game/merge/ColumnBulletCollector.h"
#include "game/merge/ColumnModifier.h"
#include "game/merge/GridColumn.h"
#include "game/merge/GridElement.h"
#include "game/merge/GridMerge.h"
#include "game/merge/LuckModifierHead.h"
#include "game/merge/UnlockModifierManager.h"

using namespace engine;

namespace quiver {

namespace {
void Message(const std::string& text, float period) {
  if (CanvasMessageText* messages = CanvasMessageText::instance.get()) messages->CreateText(text, period);
}

bool Listed(const std::vector<Ref<BulletMerge>>& list, const BulletMerge* bullet) {
  return std::any_of(list.begin(), list.end(), [bullet](const Ref<BulletMerge>& b) { return b.get() == bullet; });
}
}  // namespace

void ColumnModifierController::Start() { BuildContainers(); }

// Later sources replace earlier ones: the unlocked types, then the single firstType, then the
// single typeToTest. With fetchModifiersFromUnlocked off, the list as configured stays unless one
// of the last two applies. The map is refilled from the final list, so GetContainer agrees with
// what a roll can choose.
void ColumnModifierController::BuildContainers() {
  built_ = true;
  if (fetchModifiersFromUnlocked) {
    modifierChanceContainers.clear();
    UnlockModifierManager* unlocks =
        unlockModifierManager ? unlockModifierManager.get() : UnlockModifierManager::Instance.get();
    if (unlocks)
      for (ColumnModifierType type : unlocks->unlockedColumnModifiers) {
        ColumnModifierChanceContainer container;
        container.modifierType = type;
        modifierChanceContainers.push_back(container);
      }
  }
  if (firstUse) modifierChanceContainers = {ColumnModifierChanceContainer{firstType}};
  if (buffTestMode) modifierChanceContainers = {ColumnModifierChanceContainer{typeToTest}};
  modifierTypeToContainers.clear();
  for (const auto& container : modifierChanceContainers) modifierTypeToContainers[container.modifierType] = container;
}

const ColumnModifierChanceContainer* ColumnModifierController::GetContainer(ColumnModifierType type) const {
  auto it = modifierTypeToContainers.find(type);
  return it == modifierTypeToContainers.end() ? nullptr : &it->second;
}

// The stored level can run past the table, since IncreaseJackpotLevel has no upper limit. With
// five chances, a stored 7 logs a warning and gives 4. An empty table gives 0 without a warning,
// so a caller must check for that case before using the result as an index.
int32_t ColumnModifierController::JackpotLevel() const {
  const int32_t stored = PlayerPrefs::GetInt(jackpotChanceLevelDataName, 0);
  const int32_t last = static_cast<int32_t>(jackpotChancesByLevel.size()) - 1;
  if (stored < 0 || stored > last) {
    if (last >= 0)
      Log::Warning("ColumnModifierController: stored jackpot level " + std::to_string(stored) +
                   " is outside the chance table; using " + std::to_string(Mathf::Clamp(stored, 0, last)));
    return Mathf::Clamp(stored, 0, Mathf::Max(0, last));
  }
  return stored;
}

ColumnModifierController::Choice ColumnModifierController::ChooseBuffsAndPlaces(bool luckToken) {
  GridMerge* board = GridMerge::I();
  const int32_t columnCount = board ? board->columnCount : 0;
  Choice choice;
  // This draw counts only with dynamicModifierCount off; otherwise the block below replaces it.
  int32_t count = Random::Range(minModifierColumn, maxModifierColumn + 1);
  if (dynamicModifierCount) {
    const float u = Random::Range(0.f, 1.f);
    const float r = Random::Range(0.f, 100.f);
    const float v = fillColumnsPossibilityCurve.Evaluate(u);
    // With five columns, v = 0.5 gives 2.5 and so 2, while v = 0.1 gives 0, which is raised to 1
    // so that the roll asks for at least one buff.
    const int32_t partial = std::max(1, static_cast<int32_t>(std::floor(v * static_cast<float>(columnCount))));
    // r is drawn from 0 to 100, so a jackpotChance of 0.25 fills all columns when r is below 25.
    count = (firstUse || luckToken || buffTestMode || r < jackpotChance * 100.f) ? columnCount : partial;
  }
  if (buffTestMode) {
    for (int32_t i = 0; i < count; ++i) {
      choice.types.push_back(typeToTest);
      choice.columns.push_back(i);
    }
    return choice;
  }
  std::vector<ColumnModifierType> all;
  for (const auto& container : modifierChanceContainers) all.push_back(container.modifierType);
  if (all.empty()) return choice;
  std::vector<ColumnModifierType> pool = all;
  for (int32_t i = 0; i < count; ++i) {
    // Types don't repeat until the pool has run out. With three types and a count of five, the
    // first three picks all differ and the last two come from a refilled pool. The erase removes
    // every copy of the picked type, so a type listed twice still comes up once per pool.
    if (pool.empty()) pool = all;
    const ColumnModifierType type = ListExtensions::GetSingleRandomElement(pool);
    choice.types.push_back(type);
    std::erase(pool, type);
  }
  for (size_t i = 0; i < choice.types.size(); ++i) {
    // Without this stop the search below would never end once all columns are taken. With two
    // columns and three types, the third type stays unplaced.
    if (static_cast<int32_t>(choice.columns.size()) >= columnCount) break;
    int32_t column = 0;
    do {
      column = Random::Range(0, columnCount);
    } while (std::find(choice.columns.begin(), choice.columns.end(), column) != choice.columns.end());
    choice.columns.push_back(column);
  }
  // Sorting makes a position in the choice follow column order, and Place stores that position as
  // the buff order. The types stay where they are, so a type gets its final column only here.
  std::sort(choice.columns.begin(), choice.columns.end());
  return choice;
}

// An index outside the board or an empty column entry is skipped but still uses up its position,
// so the stored orders can have gaps.
void ColumnModifierController::Place(const Choice& choice, bool second) {
  GridMerge* board = GridMerge::I();
  if (!board) return;
  for (size_t i = 0; i < choice.columns.size() && i < choice.types.size(); ++i) {
    const auto index = static_cast<size_t>(choice.columns[i]);
    if (index >= board->columns.size() || !board->columns[index]) continue;
    GridColumn* column = board->columns[index].get();
    if (second) {
      column->secondBuffOrder = static_cast<int32_t>(i);
      column->ApplySecondModifier(choice.types[i]);
    } else {
      column->buffOrder = static_cast<int32_t>(i);
      column->ApplyModifier(choice.types[i]);
    }
  }
}

// Builds the list itself when called before Start. With nothing to roll, the board is still told
// that the roll is over. The jackpotChance set here also serves the later second-buff roll, which
// doesn't work it out again.
int32_t ColumnModifierController::LevelGenerated() {
  if (!built_) BuildContainers();
  GridMerge* board = GridMerge::I();
  if (modifierChanceContainers.empty() && !buffTestMode) {
    if (board) board->BuffCompleted();
    return 0;
  }
  jackpotChance = jackpotJustActivated ? 1.f
                  : jackpotChancesByLevel.empty()
                      ? 0.f
                      : jackpotChancesByLevel[static_cast<size_t>(JackpotLevel())];
  const Choice choice = ChooseBuffsAndPlaces(false);
  Place(choice, false);
  if (LuckModifierHead* head = slotMachineHead.get()) {
    head->gameObject()->SetActive(true);
    head->firstUse = firstUse;
    head->SetBuffsToCome(choice.columns, choice.types);
  } else {
    // Without a machine to show the roll, the gates show it at once.
    ActivateIconParents();
    if (board) board->BuffCompleted();
  }
  if (firstUse) Message(firstBuffBonusMessage, buffBonusTextAppearPeriod);
  return static_cast<int32_t>(choice.types.size());
}

// Passing true asks for all columns when dynamicModifierCount is on, so the new types replace
// those of the first roll. The head gets the new choice before its token is activated.
int32_t ColumnModifierController::LevelGenerateWithLuck() {
  GridMerge* board = GridMerge::I();
  if (modifierChanceContainers.empty()) {
    if (board) board->BuffCompleted();
    return 0;
  }
  const Choice choice = ChooseBuffsAndPlaces(true);
  Place(choice, false);
  if (LuckModifierHead* head = slotMachineHead.get()) {
    head->OverrideBuffsToCome(choice.columns, choice.types);
    head->ActivateLuckToken();
  } else {
    ActivateIconParents();
    if (board) board->BuffCompleted();
  }
  return static_cast<int32_t>(choice.types.size());
}

void ColumnModifierController::SecondBuffActivated() {
  GridMerge* board = GridMerge::I();
  if (modifierChanceContainers.empty()) {
    if (board) board->SecondBuffCompleted();
    return;
  }
  // Cleared before the choice, because firstUse would force this roll onto all columns.
  firstUse = false;
  const Choice choice = ChooseBuffsAndPlaces(false);
  Message(kSecondBuffMessage, 2.f);
  Place(choice, true);
  if (LuckModifierHead* head = adSlotMachineHead.get()) {
    head->gameObject()->SetActive(true);
    head->SetBuffsToCome(choice.columns, choice.types);
  } else {
    ActivateSecondIconParents();
    if (board) board->SecondBuffCompleted();
  }
}

void ColumnModifierController::ActivateIconParents() {
  if (GridMerge* board = GridMerge::I())
    for (const auto& column : board->columns)
      if (column && column->modifier) column->modifier->ActivateIconParent();
}

void ColumnModifierController::ActivateSecondIconParents() {
  if (GridMerge* board = GridMerge::I())
    for (const auto& column : board->columns)
      if (column && column->modifier) column->modifier->ActivateSecondIconParent();
}

void ColumnModifierController::LuckTokenReady() {
  if (slotMachineHead) slotMachineHead->SetLuckButtonReady();
}

// Only sets the fields: a list that is already built keeps its types until BuildContainers runs
// again.
void ColumnModifierController::SetFirstModifierUse(ColumnModifierType type) {
  firstType = type;
  firstUse = true;
  Log::Info("Using new modifier first time");
}

// Compares the raw stored level, so with five chances 4 and anything above it count as the
// maximum. An empty table also does, since 0 is not below -1.
bool ColumnModifierController::IsMaxJackpotLevel() const {
  return PlayerPrefs::GetInt(jackpotChanceLevelDataName, 0) >= static_cast<int32_t>(jackpotChancesByLevel.size()) - 1;
}

void ColumnModifierController::IncreaseJackpotLevel() {
  PlayerPrefs::SetInt(jackpotChanceLevelDataName, PlayerPrefs::GetInt(jackpotChanceLevelDataName, 0) + 1);
  jackpotJustActivated = true;
}

// Clones count as affected, so a clone that enters a gate isn't cloned in turn.
bool ColumnModifierController::Affected(const BulletMerge* bullet) const {
  return Listed(bulletsAffecting, bullet) || Listed(bulletsCreated, bullet);
}

// Clearing canApplyEffect is what turns on the check of both lists in ApplyEffect.
void ColumnModifierController::Register(BulletMerge* bullet) {
  canApplyEffect = false;
  if (!Listed(bulletsAffecting, bullet)) bulletsAffecting.emplace_back(bullet);
}

void ColumnModifierController::MakeClone(BulletMerge* bullet) {
  GridElement* cell = bullet->CurrentGridElement.get();
  BulletMerge* clone = GridMerge::CreatePieceAt(bullet->transform()->position(), bullet->transform()->rotation());
  if (!clone) return;
  clone->bowBoostCoefficient = bullet->bowBoostCoefficient;
  bulletsCreated.emplace_back(clone);
  bullet->CloneCount += 1;
  // The count is raised first, so starting from 0 two clones get indexes 1 and 2, and index 0 is
  // left free for the arrow itself.
  clone->SameElementIndex = bullet->CloneCount;
  // The collector reads the row from this cell, so it must be set before the target is asked for.
  clone->CurrentGridElement = bullet->CurrentGridElement;
  if (cell) {
    cell->cloneBullets.emplace_back(clone);
    if (!cell->currentBullet1)
      cell->currentBullet1 = Ref<BulletMerge>(clone);
    else
      cell->currentBullet2 = Ref<BulletMerge>(clone);
  }
  GridMerge* board = GridMerge::I();
  if (board) board->CloneMade(clone);
  // The callback holds a Ref and tests it, so a clone that arrives after the board is gone reports
  // to nobody.
  Ref<GridMerge> boardRef(board);
  clone->onTargetReached = [boardRef] {
    if (boardRef) boardRef->ABulletReached();
  };
  GridColumn* column = bullet->Column();
  ColumnBulletCollector* collector = column ? column->bulletCollector.get() : nullptr;
  // The clone's place depends on its index, so it is asked after the index is set.
  const Vector3 target = collector ? collector->GetTargetPos(clone) : bullet->TargetPos;
  const Quaternion rotation = collector ? collector->Point()->rotation() : bullet->TargetRot;
  clone->InitOnModifier(bullet, target, rotation, clone->SameElementIndex == 1);
}

void ColumnModifierController::ApplyEffect(BulletMerge* affectedBullet, ColumnModifierType affectingModifierType,
                                           ColumnModifierType affectingModifierType2, bool justParticle) {
  if (!affectedBullet) return;
  // Tested once, ahead of both slots: the first slot's Register must not stop the second slot from
  // acting in the same call.
  if (!canApplyEffect && Affected(affectedBullet)) return;
  BulletMerge* b = affectedBullet;
  switch (affectingModifierType) {
    case ColumnModifierType::X2:
      b->SetIsDoubled(true);
      if (!justParticle) {
        MakeClone(b);
        Register(b);
      }
      break;
    case ColumnModifierType::X3:
      b->SetIsTrippled(true);
      if (!justParticle) {
        MakeClone(b);
        MakeClone(b);
        Register(b);
      }
      break;
    case ColumnModifierType::RankDown: b->DowngradeLevel(); Register(b); break;
    case ColumnModifierType::Fire: b->SetIsOnFire(true); Register(b); break;
    case ColumnModifierType::Frost: b->SetIsOnFrost(true); Register(b); break;
    case ColumnModifierType::Grow: b->SetIsGrown(true); Register(b); break;
    case ColumnModifierType::RankUp:
      if (!justParticle) {
        b->BuffUpgradeLevel();
        Register(b);
      }
      break;
    case ColumnModifierType::Lightning: b->SetIsOnLightning(true); Register(b); break;
    case ColumnModifierType::None: break;
  }
  // The second slot adds to the first. X2 and then X3 make 1 + 2 = 3 clones, which matches the k =
  // 3 that ColumnBulletCollector spreads over four places.
  switch (affectingModifierType2) {
    case ColumnModifierType::X2: MakeClone(b); Register(b); break;
    case ColumnModifierType::X3: MakeClone(b); MakeClone(b); Register(b); break;
    case ColumnModifierType::RankDown: b->DowngradeLevel(); Register(b); break;
    case ColumnModifierType::Fire: b->SetIsOnFire(true); Register(b); break;
    case ColumnModifierType::Frost: b->SetIsOnFrost(true); Register(b); break;
    case ColumnModifierType::Grow: b->SetIsGrown(true); Register(b); break;
    case ColumnModifierType::RankUp: b->BuffUpgradeLevel(); Register(b); break;
    case ColumnModifierType::Lightning: b->SetIsOnLightning(true); Register(b); break;
    case ColumnModifierType::None: break;
  }
}

}  // namespace quiver
