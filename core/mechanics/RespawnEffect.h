#pragma once
// Base of the effect played when an object's replacement is shown. The base does nothing.
#include <functional>

#include "engine/scene/Behaviour.h"

namespace engine {
class Transform;
}

namespace quiver {

class RespawnEffect : public engine::Behaviour {
 public:
  // `onEffectComplete` may be empty.
  virtual void ActivateRespawnEffect(engine::Transform* effectTarget, std::function<void()> onEffectComplete) {
    (void)effectTarget;
    (void)onEffectComplete;
  }
};

}  // namespace quiver
