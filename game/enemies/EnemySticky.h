#pragma once
// The wall pin of a sticky death: a joint whose connected body becomes the pinned limb.
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace quiver {

class EnemySticky : public engine::Behaviour {
 public:
  engine::Ref<engine::ConfigurableJoint> stickJoint;

  void Stick(engine::Rigidbody* target) {
    if (stickJoint) stickJoint->SetConnectedBody(target);
  }
};

}  // namespace quiver
