#pragma once
// One board column: its cells in row order, of which the first rowCount are active.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/merge/ColumnModifierType.h"

namespace quiver {

class ColumnBulletCollector;
class ColumnModifier;
class GridElement;

class GridColumn : public engine::Behaviour {
 public:
  std::vector<engine::Ref<GridElement>> elements;        // every cell, in row order
  std::vector<engine::Ref<GridElement>> activeElements;  // the first rowCount cells
  engine::Ref<ColumnBulletCollector> bulletCollector;
  engine::Ref<ColumnModifier> modifier;  // the column's buff gate
  int32_t rowCount = 3;
  int32_t buffOrder = 0;
  int32_t secondBuffOrder = 0;
  bool IsBuffed = false;

  void SetRowCount(int32_t n);
  // An arrow of the tier into the active cell of the row, only when it is free.
  bool TryToSpawn(int32_t level, int32_t row);
  void Spawn(int32_t level, int32_t row);
  bool TryToSpawnGift(int32_t row);
  void SpawnGift(int32_t row);
  bool TryToSpawnMysteryBox(int32_t row);
  void SpawnMysteryBox(int32_t row);
  bool IsSpaceAvailable(int32_t row) const;
  // The stored value of the row's cell is -1 or absent (reads the store only).
  bool IsSavedSpaceAvailable(int32_t row) const;
  // Cells holding an arrow (gifts and mystery boxes do not count).
  int32_t GetOccupiedElementCount() const;
  // After every change of a cell of the column: the cells' colours show whether the column's
  // buff is active (it holds arrows) or waiting.
  void ColumnChanged();
  void ApplyModifier(ColumnModifierType type);
  void ApplySecondModifier(ColumnModifierType type);
  void ColumnChangedSecond();
  void ActivateIconParent();
  void ActivateSecondsIconParent();
  int32_t GetBuffOrder() const { return buffOrder; }

  GridElement* ActiveElement(int32_t row) const;

 protected:
  void Start() override;

 private:
  void SpawnItem(const std::string& templateName, int32_t row);
  void Recolor(int32_t order);
  void SetActiveColors(const engine::Color& color);
};

}  // namespace quiver
