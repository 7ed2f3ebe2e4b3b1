/*
 * Works out where each arrow or clone of one column gathers around the collection point, from the
 * column's two buffs, the arrow's clone index and its row. Init ties the collector to its column;
 * without a column, the spread and the lift fall to zero.
 */
#include "game/merge/ColumnBulletCollector.h"

#include "game/merge/BulletMerge.h"
#include "game/merge/ColumnModifier.h"
#include "game/merge/GridColumn.h"
#include "game/merge/GridElement.h"
#include "game/merge/GridMerge.h"

using namespace engine;

namespace quiver {

void ColumnBulletCollector::Init(GridColumn* owner) { column = Ref<GridColumn>(owner); }

Vector3 ColumnBulletCollector::GetTargetPos(const BulletMerge* targetBullet) const {
  const Vector3 point = Point()->position();
  if (!targetBullet) return point;
  GridMerge* board = GridMerge::I();
  const float vertical = board ? board->collectorVerticalOffset : 0.3f;
  const float horizontal = board ? board->collectorHorizontalOffset : 0.5f;
  const float lift = board ? board->collectorModifierZOffset : 1.2f;
  ColumnModifier* gate = column ? column->modifier.get() : nullptr;
  const ColumnModifierType first = gate ? gate->CurrentType : ColumnModifierType::None;
  const ColumnModifierType second = gate ? gate->CurrentSecondType : ColumnModifierType::None;
  const int32_t k = ExtraPiecesOf(first) + ExtraPiecesOf(second);
  const int32_t i = targetBullet->SameElementIndex;
  // k extra pieces make k + 1 places centred on the point. X2 with X3 gives k = 3, so indexes 0 to
  // 3 stand at 1.5, 0.5, -0.5 and -1.5 times vertical.
  const float along = k == 0 ? 0.f : (static_cast<float>(k) / 2.f - static_cast<float>(i)) * vertical;
  const int32_t m = column ? column->GetOccupiedElementCount() - 1 : 0;
  const int32_t r = targetBullet->CurrentGridElement ? targetBullet->CurrentGridElement->rowIndex : 0;
  // With three occupied cells m is 2, so rows 0, 1 and 2 land at -1, 0 and 1 times horizontal.
  const float across = m <= 0 ? 0.f : (static_cast<float>(r) - static_cast<float>(m) / 2.f) * horizontal;
  const float up = first != ColumnModifierType::None ? lift : 0.f;
  return point + Vector3{across, 0.f, along + up};
}

}  // namespace quiver
