#pragma once
#include "engine/math/Vector3.h"

namespace engine {

class Collider;

// One point of a contact, as seen by the receiving collider. The normal points from the other
// collider towards this one; separation is negative while they overlap. The collider pointers are
// valid during the callback only.
struct ContactPoint {
  Vector3 point;
  Vector3 normal;
  float separation = 0.f;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

}  // namespace engine
