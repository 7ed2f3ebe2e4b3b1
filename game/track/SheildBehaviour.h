#pragma once
// An enemy's shield: takes the enemy's hits until its health is gone, shows the health facing the
// player, keeps the arrows stuck in it and gives their visuals back when it breaks (once).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/common/IHittable.h"
#include "game/common/IStickable.h"

namespace quiver {

class SheildBehaviour : public engine::Behaviour, public IStickable, public IHittable {
 public:
  float maxDistanceFromCenter = 1.f;
  float maxSqrDistanceFromCenter = 1.f;
  int32_t arrowCount = 0;
  int32_t currentHealth = 0;
  engine::Ref<engine::Text> healthText;
  bool damageByCount = false;
  bool broken = false;
  engine::Ref<engine::Collider> col;
  float bumpCooldown = 0.02f;
  bool canBump = true;
  engine::Quaternion textRotation;
  engine::Ref<engine::Animator> enemyAnimator;
  std::vector<engine::Ref<BulletInGame>> stuckArrows;

  StickType GetStickType() override { return StickType::Parent; }
  void Stick(BulletInGame* arrow, engine::Rigidbody* stuckRb, engine::Vector3 stickPos, engine::Vector3 stickNormal) override;
  float GetBulletLifetime() override { return 5.f; }
  bool ScaleDownOnDestroy() override { return true; }
  bool Hit(std::shared_ptr<BulletInMagazine> hitBullet, engine::Vector3 pos, engine::Vector3 normal) override;
  void SetCount(int32_t newCount);
  void ShieldBreak();
  int breaks() const { return breaks_; }

 protected:
  void Start() override { textRotation = engine::Quaternion::Euler(0.f, 180.f, 0.f); }

 private:
  void RefreshText();
  int breaks_ = 0;
};

}  // namespace quiver
