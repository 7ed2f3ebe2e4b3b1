/*
 * Looks up the body and transform through the hit collider on each call, with null passed on.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"

namespace engine {

Rigidbody* RaycastHit::rigidbody() const {
  Collider* c = collider();
  return c ? c->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
  Collider* c = collider();
  return c ? c->transform() : nullptr;
}

}  // namespace engine
