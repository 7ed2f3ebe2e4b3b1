#pragma once
// The breakable barrier in front of a guarded gate. Its health comes from the merge board's average
// arrow damage (or stays as authored); arrows that hit the gate hit it instead, breaking its stages
// in order, and the killing hit frees every remaining piece.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/pools/ObjectPooler.h"
#include "engine/physics/ForceMode.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/track/GateBlockerPartSingle.h"

namespace quiver {

class BulletInMagazine;
class PowerUpHit;

class GateBlocker : public engine::Behaviour {
 public:
  int32_t startHealth = 0;
  std::vector<GateBlockerPartSingle> gateBlockerParts;
  float vanishDelay = 0.f;
  ObjectPooler::ObjectType getHitParticle = ObjectPooler::ObjectType::BlockerGetHit;
  ObjectPooler::ObjectType breakpointParticle = ObjectPooler::ObjectType::BlockerBreakpoint;
  ObjectPooler::ObjectType unlockParticle = ObjectPooler::ObjectType::BlockerUnlock;
  bool initOnStart = false;
  bool ignoreArrowLevel = false;
  engine::Ref<engine::Transform> explosionCenter;
  float explosionForce = 50.f;
  float explosionRange = 20.f;
  float explosionUpModifier = 0.3f;
  engine::ForceMode explosionForceMode = engine::ForceMode::Impulse;
  engine::Ref<engine::Image> fillImage;  // health / startHealth (empty when startHealth is 0)
  engine::Ref<PowerUpHit> powerUp;       // the guarded gate
  int32_t health = 0;
  int32_t currentIndex = 0;
  bool isOutlineActive = false;

  bool IsDead() const { return isDead_; }
  // True only for the killing hit.
  bool Hit(std::shared_ptr<BulletInMagazine> bullet, engine::Vector3 pos, engine::Vector3 normal);
  void Init();
  void SetPowerUpHit(PowerUpHit* gate);

 protected:
  void Start() override;
  void FixedUpdate() override;  // outlines once the player is near

 private:
  void RefreshFill();
  void BreakStage(GateBlockerPartSingle& stage);
  void Explode(float factor);
  bool isDead_ = false;
};

}  // namespace quiver
