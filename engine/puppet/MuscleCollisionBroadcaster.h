#pragma once
// On a muscle's body: tells which puppet and muscle the body is, passes hits on to the puppet and
// reports the body's contacts to it.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Collider;
class Puppet;
class Rigidbody;

class MuscleCollisionBroadcaster : public Component {
 public:
  MuscleCollisionBroadcaster(Puppet* puppet, int muscleIndex);

  Ref<Puppet> puppet;
  int muscleIndex = -1;

  // Puppet::Hit on this muscle; nothing once the puppet is gone.
  void Hit(float unpin, Vector3 force, Vector3 position);

  // The broadcaster of a body's object, or null.
  static MuscleCollisionBroadcaster* Find(const Rigidbody* body);
  // Of the collider's body, else of the collider's own object, or null.
  static MuscleCollisionBroadcaster* Find(const Collider* collider);

  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionStay(const Collision& collision) override;
};

}  // namespace engine
