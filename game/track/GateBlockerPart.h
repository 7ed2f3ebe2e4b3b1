#pragma once
// One breakable piece of a gate blocker: kinematic until its stage breaks, then it falls free and
// shrinks away; its outline appears as the player nears.
#include "core/mechanics/ScaleDown.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace quiver {

class GateBlockerPart : public engine::Behaviour {
 public:
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<ScaleDown> scaleDown;
  engine::Ref<engine::Renderer> rend;
  float outlineWidth = 1.f;
  bool isOutlineActive = false;

  // Only while active: detached (world pose kept), dynamic with gravity, shrunk after `delay`.
  void Release(float delay);
  void SetOutlineActive();

 protected:
  void Start() override;

 private:
  void SetOutline(float width);
  engine::MaterialPropertyBlock propBlock;
};

}  // namespace quiver
