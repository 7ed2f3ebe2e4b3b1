#pragma once
// Base of the shootable gates: the face turns to the player every physics step, the gate can tilt
// back as the player nears, and arrows that hit it pass on (every gate answers false).
#include <memory>

#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/common/IHittable.h"

namespace quiver {

class PowerUpHit : public engine::Behaviour, public IHittable {
 public:
  bool shouldLookAtPlayer = true;
  engine::Ref<engine::Transform> lookParent;  // the part that turns to the player
  engine::Event<> onHit;
  // Set when the gate meets a gate activator; before that counting gates neither count nor pay.
  bool canBeAffected = false;
  bool playPoolSound = true;
  bool isPositiveSound = true;
  bool dynamicGateAngle = false;  // tilt by distance; copied from the game variables at creation
  engine::Vector2 minMaxGateAngle{12.f, 17.f};  // degrees (far, close)
  float maxAngleDistance = 1.f;
  float minAngleDist = 20.f;
  engine::Ref<engine::Transform> angleParent;  // the part that tilts
  bool angleStatic = false;                    // no tilting part was found
  bool bouncedBackFromBlocker = false;

  // Raises onHit; arrows pass on.
  bool Hit(std::shared_ptr<BulletInMagazine> hitBullet, engine::Vector3 pos, engine::Vector3 normal) override;

  // GateCollect, or GateCollectNegative without isPositiveSound, at volume 1 when playPoolSound.
  void PlayCollectSoundFromPool();
  void OnBounceBackFromBlocker() { bouncedBackFromBlocker = true; }
  void AdjustDynamicAngle();
  // Clears the gate's canCollect; gates that cannot be collected ignore it.
  virtual void DisableCollect() {}

 protected:
  void Awake() override;
  void FixedUpdate() override;  // look and tilt
};

}  // namespace quiver
