#pragma once
// One board cell: the piece standing in it, its anchor, its coordinates and its stored value
// ("gridElementBullet_" + row + "_" + column: the arrow's tier, or -1 without an arrow).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {
class Renderer;
}

namespace quiver {

class BulletMerge;
class GridColumn;

class GridElement : public engine::Behaviour {
 public:
  engine::Ref<BulletMerge> currentBullet;  // a destroyed piece reads as none
  engine::Ref<BulletMerge> currentBullet1;
  engine::Ref<BulletMerge> currentBullet2;
  std::vector<engine::Ref<BulletMerge>> cloneBullets;  // clones made from this cell's arrow
  engine::Ref<engine::Transform> bulletPosTarget;      // anchor where a piece stands
  int32_t columnIndex = 0;
  int32_t rowIndex = 0;
  engine::Ref<engine::Renderer> rend;  // top renderer
  bool IsSelected = false;
  engine::MaterialPropertyBlock propBlock;
  engine::Ref<GridColumn> column;  // the owning column, refreshed after every change

  // "gridElementBullet_" + row + "_" + column.
  static std::string StoreKey(int32_t row, int32_t column);
  std::string StoreKey() const { return StoreKey(rowIndex, columnIndex); }

  // Restores the cell from its stored value. A value beyond the tier table is logged, stored as
  // empty and leaves the cell empty.
  void Init();
  void SaveBullet();
  void SetCurrentBullet(BulletMerge* piece);
  // A gift or mystery box: placed without storing anything.
  void SetCurrentGift(BulletMerge* piece);
  void Clear();
  void Select();
  void SwapBullets(GridElement* destination);
  void SwapBulletsForced(GridElement* destination);
  void Merge(GridElement* destination);
  void Revert();
  void SetTopColor(const engine::Color& color);
  bool IsInColumn(int32_t index) const { return columnIndex == index; }
  bool IsInRow(int32_t index) const { return rowIndex == index; }

 private:
  void Refresh();
};

}  // namespace quiver
