/*
 * Lets a gate be affected once its collider enters this trigger, if the collider's layer is in the
 * mask and the gate component sits on the same object.
 */
#include "game/track/GateActivator.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "game/track/PowerUpHit.h"

namespace quiver {

void GateActivator::OnTriggerEnter(engine::Collider* other) {
  if (!other || !engine::LayerMask::Contains(targetLayerMask, other->gameObject()->layer())) return;
  if (PowerUpHit* gate = other->gameObject()->GetComponent<PowerUpHit>()) gate->canBeAffected = true;
}

}  // namespace quiver
