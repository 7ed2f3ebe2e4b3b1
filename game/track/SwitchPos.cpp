/*
 * Draws at random whether two objects trade positions and which one gets hidden, either at once or
 * through a delayed call when a delay and a host exist.
 */
#include "game/track/SwitchPos.h"

#include <limits>

#include "core/base/UtilityRoutines.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"

namespace quiver {

void SwitchPos::SwitchPositionsWithDelay() {
  engine::Ref<SwitchPos> self(this);
  auto act = [self] {
    if (!self) return;
    // With both flags set, the swap and the hiding are drawn separately, so both, one or neither
    // may happen. With disableActive alone, the only draw is which object to hide.
    if (self->switchActive) {
      if (engine::Random::Range(0, 2) == 0) self->SwitchPositions();
      if (self->disableActive && engine::Random::Range(0, 3) == 0) self->DisableObject();
    } else if (self->disableActive) {
      self->DisableObject();
    }
  };
  UtilityRoutines* host = UtilityRoutines::I();
  if (delay > std::numeric_limits<float>::denorm_min() && host) host->DelayedCall(delay, CustomDelegate(this, act));
  else act();
}

void SwitchPos::SwitchPositions() {
  engine::Transform* a = object1.get();
  engine::Transform* b = object2.get();
  if (!a || !b) return;
  const engine::Vector3 p = a->position();
  a->SetPosition(b->position());
  b->SetPosition(p);
}

void SwitchPos::DisableObject() {
  engine::Transform* hidden = engine::Random::Range(0, 2) == 0 ? object1.get() : object2.get();
  if (hidden) hidden->gameObject()->SetActive(false);
}

}  // namespace quiver
