#pragma once
// What the run asks of an enemy group: its one-time all-dead signal, its activation and its
// push-back. The groups (game/enemies) sit above the run, which sees them only through this.
#include "engine/math/Vector3.h"
#include "engine/scene/Event.h"

namespace quiver {

class IEnemyGroup {
 public:
  virtual ~IEnemyGroup() = default;
  // Raised once, with the group, when every member has died.
  virtual engine::Event<IEnemyGroup*>& AllDeadEvent() = 0;
  virtual bool AreAllEnemiesDead() const = 0;
  virtual bool IsClimaxGroup() const = 0;
  virtual bool PushesGroupBack() const = 0;  // the group's own push-back switch
  virtual void PushBackGroup() = 0;
  virtual void ActivateGroup() = 0;
  virtual bool StartsFollowingAfter() const = 0;  // the player runs on when it is dead
  // Blasts the bodies of its dead members away from `from`.
  virtual void BlastBodies(engine::Vector3 from, float force, float range, float upwards) = 0;
};

}  // namespace quiver
