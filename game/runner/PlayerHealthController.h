#pragma once
// The player's contact rules. There are no hit points: an enemy projectile or a run enemy the
// player runs into fails the level (hard) or pushes the player back (soft); in the shooting phase
// running into an ordinary enemy wins it, and the first walker to reach the kill line wins it too.
#include <vector>

#include "core/base/Singleton.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/Ref.h"

namespace engine {
class Collider;
}

namespace quiver {

class IRunEnemy;

class PlayerHealthController : public Singleton<PlayerHealthController> {
 public:
  engine::Ref<engine::CapsuleCollider> getKilledCol;  // the trigger volume around the player
  float fpsColRadius = 1.f;
  float killZDifference = 1.f;  // the kill line lies this far ahead of the look target in z
  float invincibleDuration = 1.f;
  bool projectileInvincible = false;
  // Every enemy that is not a run enemy, registered when it starts, removed when it dies. Held as
  // behaviours: the enemies (game/enemies) sit above the run.
  std::vector<engine::Ref<engine::Behaviour>> killers;
  std::vector<engine::Ref<engine::Collider>> usedColliders;     // each collider is judged once
  std::vector<engine::Ref<engine::Behaviour>> bumpedEnemies;  // each enemy is judged once

  void AddKiller(engine::Behaviour* t);
  void RemoveKiller(engine::Behaviour* t);
  // The shooting phase's radius.
  void FPS();
  // The contact rule for a collider entering the player's trigger.
  void TriggerEnter(engine::Collider* other);

  void OnTriggerEnter(engine::Collider* other) override { TriggerEnter(other); }

 protected:
  void FixedUpdate() override;
};

}  // namespace quiver
