/*
 * Places arrows, gifts and mystery boxes into the cells of one column and shows through cell
 * colours whether the column's buff is running. SetRowCount has to come first, because rows are
 * looked up in the active list it builds. Arrows go in through SetCurrentBullet, which saves and
 * refreshes, while gifts and boxes share SpawnItem and are not saved. A refreshed cell calls
 * ColumnChanged, which leads to Recolor, where the colours and the buff state are settled.
 */
#include "game/merge/GridColumn.h"

#include "core/base/UtilityRoutines.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Templates.h"
#include "game/merge/GiftManager.h"
#include "game/merge/GridMysteryBoxManager.h"
#include "game/merge/UnlockStatesManager.h"
#include "game/merge/ColumnBulletCollector.h"
#include "game/merge/ColumnModifier.h"
#include "game/merge/ColumnModifierController.h"
#include "game/merge/BulletMerge.h"
#include "game/merge/GridElement.h"
#include "game/merge/GridMerge.h"

using namespace engine;

namespace quiver {

void GridColumn::SetRowCount(int32_t n) {
  rowCount = n;
  activeElements.clear();
  for (size_t i = 0; i < elements.size(); ++i) {
    GridElement* cell = elements[i].get();
    if (!cell) continue;
    const bool active = static_cast<int32_t>(i) < n;
    cell->gameObject()->SetActive(active);
    // Set for switched-off cells too, so each cell can reach its column when it refreshes.
    cell->column = Ref<GridColumn>(this);
    if (active) activeElements.push_back(elements[i]);
  }
}

GridElement* GridColumn::ActiveElement(int32_t row) const {
  if (row < 0 || row >= static_cast<int32_t>(activeElements.size())) return nullptr;
  return activeElements[static_cast<size_t>(row)].get();
}

bool GridColumn::IsSpaceAvailable(int32_t row) const {
  GridElement* cell = ActiveElement(row);
  return cell && !cell->currentBullet;
}

bool GridColumn::IsSavedSpaceAvailable(int32_t row) const {
  GridElement* cell = ActiveElement(row);
  // Reads the store, not the piece: a gift placed by SetCurrentGift saves nothing, so its cell can
  // be free here while IsSpaceAvailable reports it taken.
  return cell && PlayerPrefs::GetInt(cell->StoreKey(), -1) < 0;
}

bool GridColumn::TryToSpawn(int32_t level, int32_t row) {
  if (!IsSpaceAvailable(row)) return false;
  Spawn(level, row);
  return true;
}

// Does not look whether the cell is free; TryToSpawn does that. Init comes before SetCurrentBullet
// because the latter saves the piece's Level at once.
void GridColumn::Spawn(int32_t level, int32_t row) {
  GridElement* cell = ActiveElement(row);
  if (!cell) return;
  BulletMerge* piece = GridMerge::CreatePiece(cell->bulletPosTarget.get());
  if (!piece) return;
  piece->Init(level, cell);
  cell->SetCurrentBullet(piece);
  // Every arrow made on the board counts toward the top tier ever made, placed ones too.
  if (UnlockStatesManager* unlocks = UnlockStatesManager::Instance.get()) unlocks->CheckNewArrow(piece->Level);
}

// Shared by gifts and boxes. The piece is made at the cell's own position and its Init then stands
// it at the anchor's height. A copy without a BulletMerge component is destroyed, as no cell would
// refer to it.
void GridColumn::SpawnItem(const std::string& templateName, int32_t row) {
  GridElement* cell = ActiveElement(row);
  if (!cell) return;
  if (templateName.empty() || !Templates::Has(templateName)) {
    Log::Warning("GridColumn: board item template '" + templateName + "' is missing; nothing is placed");
    return;
  }
  const Vector3 at = cell->transform()->position();
  GameObject* copy = Templates::Instantiate(templateName, at, cell->bulletPosTarget ? cell->bulletPosTarget->rotation()
                                                                                     : Quaternion::identity());
  auto* piece = copy ? copy->GetComponent<BulletMerge>() : nullptr;
  if (!piece) {
    if (copy) Object::Destroy(copy);
    return;
  }
  piece->Init(0, cell);
  cell->SetCurrentGift(piece);
}

bool GridColumn::TryToSpawnGift(int32_t row) {
  if (!IsSpaceAvailable(row)) return false;
  SpawnGift(row);
  return true;
}

void GridColumn::SpawnGift(int32_t row) {
  GiftManager* gifts = GiftManager::I();
  // Without a manager the name is empty, and SpawnItem logs that and places nothing.
  SpawnItem(gifts ? gifts->gridGiftTemplate : std::string{}, row);
}

bool GridColumn::TryToSpawnMysteryBox(int32_t row) {
  if (!IsSpaceAvailable(row)) return false;
  SpawnMysteryBox(row);
  return true;
}

void GridColumn::SpawnMysteryBox(int32_t row) {
  GridMysteryBoxManager* boxes = GridMysteryBoxManager::Instance.get();
  SpawnItem(boxes ? boxes->gridMysteryBoxTemplate : std::string{}, row);
}

// Walks all cells, not just the active ones, and asks isBullet, so a column holding only a gift
// counts 0 and its buff stays waiting.
int32_t GridColumn::GetOccupiedElementCount() const {
  int32_t count = 0;
  for (const auto& cell : elements)
    if (cell && cell->currentBullet && cell->currentBullet->isBullet()) ++count;
  return count;
}

void GridColumn::Start() {
  if (bulletCollector) bulletCollector->Init(this);
  ApplyModifier(ColumnModifierType::None);
}

void GridColumn::SetActiveColors(const Color& color) {
  for (const auto& cell : activeElements)
    if (cell) cell->SetTopColor(color);
}

// With no modifier type the cells take the neutral colour. With a type but no arrows they take the
// waiting colour, and a running buff is ended. With arrows the buff starts once, and later calls
// return early while IsBuffed holds.
void GridColumn::Recolor(int32_t order) {
  ColumnModifierController* buffs = ColumnModifierController::I();
  const ColumnModifierType type = modifier ? modifier->CurrentType : ColumnModifierType::None;
  if (type == ColumnModifierType::None) {
    SetActiveColors(buffs ? buffs->nothingElementColor : Color::white());
    return;
  }
  const ColumnModifierChanceContainer* found = buffs ? buffs->GetContainer(type) : nullptr;
  const ColumnModifierChanceContainer record = found ? *found : ColumnModifierChanceContainer{type};
  if (GetOccupiedElementCount() == 0) {
    if (IsBuffed) {
      if (modifier) modifier->ToNoBuff();
      IsBuffed = false;
    }
    SetActiveColors(record.deactiveColor);
    return;
  }
  if (IsBuffed) return;
  // Set before the delayed call, not inside it, so further changes during the wait do not schedule
  // the start again.
  IsBuffed = true;
  Ref<GridColumn> self(this);
  const Color active = record.activeColor;
  auto show = [self, active] {
    if (!self) return;
    if (self->modifier) self->modifier->ToBuff();
    self->SetActiveColors(active);
  };
  // The order staggers the columns: order 0 starts without added delay, order 3 after 0.3 s.
  if (UtilityRoutines* host = UtilityRoutines::I())
    host->DelayedCall(static_cast<float>(order) * 0.1f, show);
  else
    show();
}

void GridColumn::ColumnChanged() { Recolor(buffOrder); }

void GridColumn::ColumnChangedSecond() { Recolor(buffOrder); }

void GridColumn::ApplyModifier(ColumnModifierType type) {
  // The type goes in before the recolouring, since Recolor reads the modifier's CurrentType.
  if (modifier) modifier->SetType(type);
  ColumnChanged();
}

void GridColumn::ApplySecondModifier(ColumnModifierType type) {
  if (modifier) modifier->SetSecondType(type);
  ColumnChangedSecond();
}

void GridColumn::ActivateIconParent() {
  if (modifier) modifier->ActivateIconParent();
}

void GridColumn::ActivateSecondsIconParent() {
  if (modifier) modifier->ActivateSecondIconParent();
}

}  // namespace quiver
