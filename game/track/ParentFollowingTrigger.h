#pragma once
// A layer trigger that travels with the object it was placed under without turning with it; it
// stops following once that object is gone.
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/track/LayerTrigger.h"

namespace quiver {

class ParentFollowingTrigger : public LayerTrigger {
 public:
  engine::Ref<engine::Transform> target;
  engine::Vector3 offset;

 protected:
  void Awake() override {
    engine::Transform* parent = transform()->parent();
    if (!parent) return;
    target = engine::Ref<engine::Transform>(parent);
    offset = transform()->position() - parent->position();
    transform()->SetParent(nullptr, true);
  }
  void Update() override {
    if (engine::Transform* t = target.get()) transform()->SetPosition(t->position() + offset);
  }
};

}  // namespace quiver
