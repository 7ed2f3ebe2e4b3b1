#pragma once
// A track piece with physics props: its rigid bodies stay kinematic until the level is ready.
// Child 0 of the piece is its end point, child 1 its start point.
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/levels/LevelGenerationElement.h"

namespace quiver {

class PlatformScript : public LevelGenerationElement {
 public:
  std::vector<engine::Ref<engine::Rigidbody>> rbsToActivateWhenReady;

  // Child 1 when the piece has at least two children, otherwise none.
  engine::Transform* GetStart() const { return transform()->childCount() >= 2 ? transform()->GetChild(1) : nullptr; }
  // Child 0 when the piece has at least two children, otherwise none.
  engine::Transform* GetEnd() const { return transform()->childCount() >= 2 ? transform()->GetChild(0) : nullptr; }
  // Every listed body that still exists becomes dynamic with gravity.
  void ActivateRbs();
};

}  // namespace quiver
