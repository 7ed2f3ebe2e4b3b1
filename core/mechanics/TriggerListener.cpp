/*
 * Sends all three trigger phases through one layer and tag filter, then raises the two events of
 * that phase.
 */
#include "core/mechanics/TriggerListener.h"

#include "core/mechanics/ContactFilter.h"
#include "engine/physics/Collider.h"

using namespace engine;

namespace quiver {

void TriggerListener::Relay(Collider* other, Event<>& plain, Event<Collider*>& withCol) {
  // The null test comes first because the filter needs the collider's object.
  if (!other || !ContactPasses(other->gameObject(), targetLayerMask, targetTag)) return;
  plain.Invoke();
  withCol.Invoke(other);
}

void TriggerListener::OnTriggerEnter(Collider* other) { Relay(other, onOverlapEnter, onOverlapEnterWithCol); }
void TriggerListener::OnTriggerStay(Collider* other) { Relay(other, onOverlapStay, onOverlapStayWithCol); }
void TriggerListener::OnTriggerExit(Collider* other) { Relay(other, onOverlapExit, onOverlapExitWithCol); }

}  // namespace quiver
