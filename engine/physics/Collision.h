#pragma once
// What OnCollisionEnter/Stay/Exit receive: the other side of the contact. Valid during the callback
// only. For an exit whose other collider was destroyed, collider, rigidbody, gameObject and
// transform are null.
#include <vector>

#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct Collision {
  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // the body the other collider belongs to (null when static)
  GameObject* gameObject = nullptr;  // the other collider's object
  Transform* transform = nullptr;
  std::vector<ContactPoint> contacts;  // empty on exit
  // Velocity of the other side relative to this one at the contact, at the start of the step
  // (before the solver stopped them).
  Vector3 relativeVelocity;
  Vector3 impulse;  // total impulse the solver applied at the contacts this step (N*s)

  int contactCount() const { return static_cast<int>(contacts.size()); }
  ContactPoint GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

}  // namespace engine
