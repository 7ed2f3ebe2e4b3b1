#pragma once
// The enemy money gate: red until every one of its enemy groups has died, then green; running
// through it pays a fixed sum once. Arrows only show the hit effect.
#include <cstdint>
#include <vector>

#include "core/mechanics/AsymmetricalBump.h"
#include "core/modules/EffectModulesContainer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/common/IPlayerCollectable.h"
#include "game/track/LODPowerUp.h"
#include "game/track/PowerUpHit.h"

namespace quiver {

class EnemyGroup;

class GateMoney : public PowerUpHit, public IPlayerCollectable {
 public:
  std::vector<engine::Ref<EnemyGroup>> groups;
  std::vector<engine::Ref<engine::GameObject>> greenObjs;
  std::vector<engine::Ref<engine::GameObject>> redObjs;
  engine::Ref<LODPowerUp> green;
  engine::Ref<LODPowerUp> red;
  std::vector<engine::Ref<EnemyGroup>> aliveGroups;
  std::vector<engine::Ref<engine::GameObject>> collectedCloseObjs;
  std::vector<engine::Ref<engine::GameObject>> collectedOpenObjs;
  engine::Ref<engine::GameObject> collectedParticle;
  EffectModulesContainer onCollectModules;
  bool canCollect = true;
  engine::Ref<engine::GameObject> hitParticleHolder;
  float hitEffectCooldown = 0.3f;
  bool canHitEffect = true;
  engine::Ref<AsymmetricalBump> hitBump;
  int32_t winMoney = 100;
  // The player's double collect effect, restarted on pass (the player's collector's).
  engine::Ref<engine::GameObject> collectParticleFPSDouble;

  void SetGreen(bool on);
  void OnAllDead(EnemyGroup* group);
  bool Hit(std::shared_ptr<BulletInMagazine> hitBullet, engine::Vector3 pos, engine::Vector3 normal) override;
  void GetCollected() override;
  void DisableCollect() override { canCollect = false; }

 protected:
  void Awake() override;
};

}  // namespace quiver
