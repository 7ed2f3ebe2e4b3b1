#pragma once
// One hit of a ray, line or sphere cast.
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
  Vector3 point;     // world point of the hit
  Vector3 normal;    // world surface normal at the hit
  float distance = 0.f;  // from the cast's origin along its direction

  // The collider hit; null once it has been destroyed.
  Collider* collider() const { return collider_.get(); }
  Rigidbody* rigidbody() const;  // the collider's attached body, or null
  Transform* transform() const;  // the collider's transform, or null

  Ref<Collider> collider_;
};

}  // namespace engine
