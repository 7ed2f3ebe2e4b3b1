#pragma once
// The level-end chest: a shootable block. Once its own guard groups are dead the player's arrows
// count its number down; at zero (or from a track trigger) it opens once and raises onOpen.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/WorldText.h"
#include "game/common/IHittable.h"

namespace quiver {

class IEnemyGroup;

class LevelEndTreasure : public engine::Behaviour, public IHittable {
 public:
  static constexpr const char* kOpeningState = "Modifier Treasure Chest Opening";
  static constexpr const char* kGetHitState = "GetHit";

  int32_t health = 10;  // the number to shoot off
  std::vector<engine::Ref<engine::WorldText>> healthTexts;
  engine::Ref<engine::GameObject> deathParticleHolder;
  engine::Ref<engine::GameObject> hitObjHolder;  // replayed as the hit effect
  engine::Ref<engine::Animator> animator;
  engine::Event<> onOpen;
  float hitParticleCooldown = 0.3f;
  bool canHitParticle = true;
  std::vector<IEnemyGroup*> groups;  // the chest's own guards (set before it wakes)
  std::vector<IEnemyGroup*> aliveGroups;
  bool canHit = false;
  bool openableWithHit = true;
  engine::Ref<engine::Collider> col;
  bool IsDead = false;
  bool isOpened = false;  // opened once: a second opening changes nothing
  // Shows the next reward inside the opened chest (the merge phase's prop), when set.
  std::function<void()> createCollectible;

  bool Hit(std::shared_ptr<BulletInMagazine> hitBullet, engine::Vector3 pos, engine::Vector3 normal) override;
  void Activate();
  // Opens from outside, whatever the health and the guards.
  void TriggerExternal() { Activate(); }
  void OnAllDead(IEnemyGroup* dead);
  void SetCountText();

 protected:
  void Start() override;
};

}  // namespace quiver
