#include "game/merge/GridColumn.h"

#include "engine/prefs/PlayerPrefs.h"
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
  return cell && PlayerPrefs::GetInt(cell->StoreKey(), -1) < 0;
}

bool GridColumn::TryToSpawn(int32_t level, int32_t row) {
  if (!IsSpaceAvailable(row)) return false;
  Spawn(level, row);
  return true;
}

void GridColumn::Spawn(int32_t level, int32_t row) {
  GridElement* cell = ActiveElement(row);
  if (!cell) return;
  BulletMerge* piece = GridMerge::CreatePiece(cell->bulletPosTarget.get());
  if (!piece) return;
  piece->Init(level, cell);
  cell->SetCurrentBullet(piece);
}

int32_t GridColumn::GetOccupiedElementCount() const {
  int32_t count = 0;
  for (const auto& cell : elements)
    if (cell && cell->currentBullet && cell->currentBullet->isBullet()) ++count;
  return count;
}

void GridColumn::ColumnChanged() {}

}  // namespace quiver
