#pragma once
// A money sack: every arrow that sticks throws out a money pickup (at most one per cooldown); with
// a limited life it shrinks away after that many arrows and then throws nothing more.
#include <cstdint>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/common/IStickable.h"
#include "game/track/LocalParticlePool.h"

namespace quiver {

class MoneySackHittable : public engine::Behaviour, public IStickable {
 public:
  std::string hitAnimName = "sack";
  engine::Ref<engine::Animator> anim;
  float spawnCooldown = 0.02f;
  float spawnCounter = 0.f;
  std::string money2throwTemplate;
  engine::Vector3 baseThrowVelocity{1.f, 1.f, 0.5f};
  bool useSecondThrowVector = false;
  engine::Vector3 secondThrowVelocity{1.f, 1.f, 0.5f};
  float randomChangeMult = 0.5f;
  bool hasLife = false;
  int32_t startLife = 10;
  int32_t currentLife = 10;
  engine::Ref<engine::Collider> col;
  engine::Ref<LocalParticlePool> particlePool;

  StickType GetStickType() override { return StickType::Destroy; }
  void Stick(BulletInGame* arrow, engine::Rigidbody* stuckRb, engine::Vector3 stickPos, engine::Vector3 stickNormal) override;
  float GetBulletLifetime() override { return 0.1f; }
  bool ScaleDownOnDestroy() override { return true; }
  bool dead() const { return dead_; }
  int thrown() const { return thrown_; }

 protected:
  void Awake() override { currentLife = startLife; }

 private:
  bool dead_ = false;
  int thrown_ = 0;
};

}  // namespace quiver
