#pragma once
// What an arrow can stick in.
#include <cstdint>

#include "engine/math/Vector3.h"

namespace engine {
class Rigidbody;
}

namespace quiver {

class BulletInGame;

class IStickable {
 public:
  enum class StickType : int32_t {
    Parent = 0,   // the arrow is parented to the target and stays
    Destroy = 1,  // the arrow is spent at once
  };

  virtual ~IStickable() = default;
  virtual StickType GetStickType() = 0;
  // `stuckRb` is the rigid body attached to the touched collider, or null; world vectors.
  virtual void Stick(BulletInGame* arrow, engine::Rigidbody* stuckRb, engine::Vector3 stickPos,
                     engine::Vector3 stickNormal) = 0;
  // Seconds a stuck arrow stays.
  virtual float GetBulletLifetime() = 0;
  // Whether the stuck arrow shrinks away at the end of its lifetime (otherwise it vanishes).
  virtual bool ScaleDownOnDestroy() = 0;
  // Whether the arrow's stick callbacks run: a target that only passes the arrow on (a pipe)
  // is no stick for the shot.
  virtual bool RunsStickCallbacks() const { return true; }
};

}  // namespace quiver
