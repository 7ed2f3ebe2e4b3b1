#pragma once
// Makes a gate travel along with the player at the distance it had when the player reached the
// trigger, until stopped (by a timer, a gate stopper or a bound event).
#include "core/mechanics/AsymmetricalBump.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenRef.h"
#include "game/track/PlayerTrigger.h"

namespace quiver {

class GateMover : public PlayerTrigger {
 public:
  engine::Ref<engine::Transform> gateTransform;
  bool stopWithTimer = false;
  float movementPeriod = 5.f;
  engine::TweenRef tweenToTrigger;
  bool endTweenOnStop = true;
  engine::Ref<AsymmetricalBump> onTriggerBump;
  engine::Ref<engine::Transform> player;  // from the contact
  bool isMoving = false;
  float zOffset = 0.f;

  // Starts the movement; without a known player (no contact yet) it logs and does nothing.
  void ActivateTrigger();
  void StopMovement();

 protected:
  void Fire(engine::Collider* other) override;
  void Update() override;
};

}  // namespace quiver
