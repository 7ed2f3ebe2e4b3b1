#pragma once
// Holds a panel's secondary control (continue without the multiplier, "no thanks") back for a
// moment each time the panel opens, so the primary one is seen first. Real seconds: the level end
// may run in slow motion.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace quiver {

class DelayedReveal : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> target;
  float delay = 1.5f;  // real seconds after this object becomes active

 protected:
  void OnEnable() override;

 private:
  static engine::Routine Reveal(engine::Ref<DelayedReveal> self);
};

}  // namespace quiver
