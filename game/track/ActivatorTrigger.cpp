/*
 * Filters contacts by the player layer and lets one through. The latch sits in the contact path
 * alone, so a direct ActivateTrigger call neither checks nor sets it.
 */
#include "game/track/ActivatorTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/LayerMask.h"
#include "game/track/TrackServices.h"

namespace quiver {

void ActivatorTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!IsActive || used || !other) return;
  if (!engine::LayerMask::Contains(TrackServices::Variables().playerLayer, other->gameObject()->layer())) return;
  used = true;
  ActivateTrigger();
}

void ActivatorTrigger::ActivateTrigger() {
  for (const auto& object : objectsToActivate)
    if (object) object->SetActive(true);
}

}  // namespace quiver
