#pragma once
// Base of every effect module: a component that does one piece of feedback when activated.
#include "engine/scene/Behaviour.h"

namespace quiver {

class EffectModule : public engine::Behaviour {
 public:
  virtual void ActivateModule() {}
};

}  // namespace quiver
