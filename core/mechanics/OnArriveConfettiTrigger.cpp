/*
 * The first contact on a masked layer uses up the trigger; every later one returns early.
 */
#include "core/mechanics/OnArriveConfettiTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/LayerMask.h"

using namespace engine;

namespace quiver {

void OnArriveConfettiTrigger::OnTriggerEnter(Collider* other) {
  if (didActivate || !other || !other->gameObject()) return;
  if (!LayerMask::Contains(targetLayerMask, other->gameObject()->layer())) return;
  // Set even when objectToActivate is absent.
  didActivate = true;
  if (objectToActivate) objectToActivate->SetActive(true);
}

}  // namespace quiver
