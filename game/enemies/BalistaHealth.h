#pragma once
// The ballista's hit points: arrows take them (one each with damageByCount), a fill bar shows
// them, hits bump it (with a cooldown), and at 0 it stops firing and bursts into pieces.
#include <cstdint>
#include <vector>

#include "core/mechanics/AsymmetricalBump.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "game/enemies/EnemyBalistaFireBehaviour.h"
#include "game/common/IHittable.h"
#include "game/common/IStickable.h"

namespace quiver {

class BalistaHealth : public engine::Behaviour, public IHittable, public IStickable {
 public:
  int32_t startHealth = 10;
  int32_t currentHealth = 10;
  bool damageByCount = false;
  bool isDead = false;
  engine::Ref<EnemyBalistaFireBehaviour> fireBehaviour;
  engine::Ref<AsymmetricalBump> onHitBump;
  float hitBumpCooldown = 0.05f;
  bool canHitBump = true;
  std::vector<engine::Ref<engine::Collider>> onExplodePieces;
  float vanishDelayAfterExlode = 2.f;
  engine::Ref<engine::Image> healthBarFill;
  engine::Ref<engine::GameObject> balistaHitParticleHolder;
  engine::Ref<engine::GameObject> balistaDeathParticleHolder;

  bool Hit(std::shared_ptr<BulletInMagazine> hitBullet, engine::Vector3 pos, engine::Vector3 normal) override;
  StickType GetStickType() override { return StickType::Destroy; }
  void Stick(BulletInGame*, engine::Rigidbody*, engine::Vector3, engine::Vector3) override {}
  float GetBulletLifetime() override { return 0.1f; }
  bool ScaleDownOnDestroy() override { return true; }

 protected:
  void Awake() override;

 private:
  void Destruct();
  void FillBar();
};

}  // namespace quiver
