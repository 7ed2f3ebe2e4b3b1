#pragma once
// The collection point in front of one column, where its arrows and their clones gather.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace quiver {

class BulletMerge;
class GridColumn;

class ColumnBulletCollector : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> mainT;  // the point; its own transform when unset
  engine::Ref<GridColumn> column;

  void Init(GridColumn* owner);
  // The piece's place: clones spread along z around the point, rows across x, and the whole group
  // lifted along z when the column carries a first buff.
  engine::Vector3 GetTargetPos(const BulletMerge* targetBullet) const;
  engine::Transform* Point() const { return mainT ? mainT.get() : transform(); }
};

}  // namespace quiver
