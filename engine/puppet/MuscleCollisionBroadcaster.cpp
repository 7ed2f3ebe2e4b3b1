/*
 * Ties a physics body back to its puppet and muscle slot. Contact callbacks go to
 * Puppet::ReportCollision and hits to Puppet::Hit, both with the stored index; once the puppet
 * reference is null they do nothing. The Find overloads go the other way, from a body or collider
 * met in the world to its broadcaster.
 */
#include "engine/puppet/MuscleCollisionBroadcaster.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/puppet/Puppet.h"
#include "engine/scene/GameObject.h"

namespace engine {

MuscleCollisionBroadcaster::MuscleCollisionBroadcaster(Puppet* owner, int index) : puppet(owner), muscleIndex(index) {}

void MuscleCollisionBroadcaster::Hit(float unpin, Vector3 force, Vector3 position) {
  if (puppet) puppet->Hit(muscleIndex, unpin, force, position);
}

MuscleCollisionBroadcaster* MuscleCollisionBroadcaster::Find(const Rigidbody* body) {
  return body ? body->GetComponent<MuscleCollisionBroadcaster>() : nullptr;
}

MuscleCollisionBroadcaster* MuscleCollisionBroadcaster::Find(const Collider* collider) {
  if (!collider) return nullptr;
  // The body goes first because a collider may sit on another object than the body that carries
  // the broadcaster.
  if (MuscleCollisionBroadcaster* found = Find(collider->attachedRigidbody())) return found;
  return collider->GetComponent<MuscleCollisionBroadcaster>();
}

void MuscleCollisionBroadcaster::OnCollisionEnter(const Collision& collision) {
  if (puppet) puppet->ReportCollision(muscleIndex, collision, false);
}

void MuscleCollisionBroadcaster::OnCollisionStay(const Collision& collision) {
  if (puppet) puppet->ReportCollision(muscleIndex, collision, true);
}

}  // namespace engine
