#pragma once
// The limb boss's character: starts the walk at the player's shooter, plays the kill and win
// animations, follows the puppet's balance, dies once and raises onDie.
#include <string>

#include "engine/puppet/Puppet.h"
#include "engine/puppet/PuppetBalance.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/enemies/EnemyRoster.h"

namespace quiver {

class BossWalkInput;

class EnemyBoss : public engine::Behaviour {
 public:
  EnemyBoss() { EnemyRoster::Add(this); }
  ~EnemyBoss() override { EnemyRoster::Remove(this); }

  engine::Ref<engine::Puppet> enemyPuppet;
  engine::Ref<engine::PuppetBalance> balancePuppet;
  engine::Ref<BossWalkInput> walkInput;
  std::string killPlayerAnimState = "KillPlayer";
  std::string winAnimState = "win";
  engine::Event<EnemyBoss*> onDie;  // raised once, at death
  bool isOnFoot = true;
  bool isPlayerKilled = false;
  bool isDead = false;
  bool isWalking = false;

  virtual void StartWalking();
  void Die();
  void PlayKillTargetAnim();
  void OnPlayerKilled();
  void OnCharFall();
  void OnCharRegainBalance();
  bool IsOnFoot() const { return isOnFoot; }

 protected:
  void Start() override;

 private:
  void CrossFade(const std::string& state, float seconds);
  bool subscribed_ = false;
  friend class EnemyRoster;
  size_t rosterSlot_ = 0;
};

}  // namespace quiver
