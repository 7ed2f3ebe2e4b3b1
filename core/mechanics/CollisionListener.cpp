/*
 * Passes collision callbacks on to events through one shared filter. Layer mask and tag are read
 * on every contact, so changing them between enter and exit can let one phase through without the
 * other.
 */
#include "core/mechanics/CollisionListener.h"

#include "core/mechanics/ContactFilter.h"
#include "engine/physics/Collision.h"

using namespace engine;

namespace quiver {

void CollisionListener::Relay(const Collision& collision, Event<>& plain, Event<const Collision&>& withCol) {
  if (!ContactPasses(collision.gameObject, targetLayerMask, targetTag)) return;
  plain.Invoke();
  withCol.Invoke(collision);
}

void CollisionListener::OnCollisionEnter(const Collision& c) { Relay(c, onContactEnter, onContactEnterWithCol); }
void CollisionListener::OnCollisionStay(const Collision& c) { Relay(c, onContactStay, onContactStayWithCol); }
void CollisionListener::OnCollisionExit(const Collision& c) { Relay(c, onContactExit, onContactExitWithCol); }

}  // namespace quiver
