#pragma once
// Base of the effect played when an object is taken away. The base does nothing (and calls
// nothing back).
#include <functional>

#include "engine/scene/Behaviour.h"

namespace engine {
class Transform;
}

namespace quiver {

class DeactivateEffect : public engine::Behaviour {
 public:
  // `onEffectComplete` may be empty.
  virtual void TriggerDeactivationEffect(engine::Transform* effectTarget, std::function<void()> onEffectComplete) {
    (void)effectTarget;
    (void)onEffectComplete;
  }
};

}  // namespace quiver
