#pragma once
// Base of the shootable blocks: a health number that arrows count down; at zero the block dies
// once and performs its death action.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/track/PowerUpHit.h"

namespace quiver {

class PowerUpHitSide : public PowerUpHit {
 public:
  int32_t health = 1;
  std::vector<engine::Ref<engine::Text>> healthTexts;
  engine::Ref<engine::Transform> deathParticleHolder;
  bool ignoreBulletLevel = false;
  bool shouldUpdateText = false;

  bool IsDead() const { return isDead_; }
  // True only for the killing hit; a dead block changes nothing.
  bool Hit(std::shared_ptr<BulletInMagazine> hitBullet, engine::Vector3 pos, engine::Vector3 normal) override;
  virtual void Begin();
  virtual void SetCountText();
  virtual void Activate() {}

 protected:
  void Start() override { Begin(); }
  void MarkDead() { isDead_ = true; }

 private:
  bool isDead_ = false;
};

}  // namespace quiver
