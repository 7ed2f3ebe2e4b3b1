#pragma once
// What the player's contact rules ask of an enemy the player touches or that walks at the player.
// The enemies (game/enemies) sit above the run (game/runner), which sees them only through this.
#include "engine/math/Vector3.h"

namespace quiver {

class IEnemyGroup;

class IRunEnemy {
 public:
  virtual ~IRunEnemy() = default;
  virtual bool IsRunEnemy() const = 0;     // a run enemy (not one of the shooting phase's walkers)
  virtual bool IsEnemyDead() const = 0;
  virtual bool IsDeadlyEnemy() const = 0;  // touching it always fails the level
  virtual bool IsBossEnemy() const = 0;    // a boss whose own push-back handles the contact
  virtual bool PushesGroupBack() const = 0;  // the enemy's own group push-back switch
  virtual IEnemyGroup* GetEnemyGroup() const = 0;  // none outside a group
  // Pushed back alone by the player (not by an arrow).
  virtual void PushBackFromPlayer() = 0;
  // The position of the enemy's main body.
  virtual engine::Vector3 BodyPosition() const = 0;
  // Dies at once, thrown along `direction`.
  virtual void InstantKill(engine::Vector3 direction) = 0;
};

}  // namespace quiver
