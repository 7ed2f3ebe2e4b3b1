#pragma once
// What a flying arrow asks of the enemy it hits, beyond the hit and stick contracts: whether the
// hit killed it, how a killing arrow pushes and stays with the body. The enemies (game/enemies)
// sit above the arrows (game/runner), so the arrow sees them only through this.
#include <cstdint>

#include "engine/math/Vector3.h"

namespace engine {
class Rigidbody;
}

namespace quiver {

class BulletInGame;

class IArrowTarget {
 public:
  virtual ~IArrowTarget() = default;
  // The hits left; 0 or below is dead.
  virtual int32_t GetCurrentCount() const = 0;
  // Whether a killing arrow pushes the body (otherwise it stays stuck in it).
  virtual bool ArrowApplyForceOnDeath() const = 0;
  // The scale a stuck arrow takes on this target.
  virtual float StickArrowScale() const = 0;
  // The push of a killing arrow: the struck body, the flight direction, the contact point.
  virtual void DeathForce(engine::Rigidbody* rb, engine::Vector3 dir, engine::Vector3 pos) = 0;
  // The arrows stuck in the body as it dies; `lastArrow` is the killing one.
  virtual void StickyArrows(BulletInGame* lastArrow, engine::Vector3 dir) = 0;
  // Keeps the arrow with the body.
  virtual void AddArrow(BulletInGame* arrow) = 0;
};

}  // namespace quiver
