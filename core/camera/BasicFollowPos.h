#pragma once
// Copies another transform's position each frame.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace quiver {

class BasicFollowPos : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> transformToFollow;

 protected:
  void Update() override {
    if (transformToFollow) transform()->SetPosition(transformToFollow->position());
  }
};

}  // namespace quiver
