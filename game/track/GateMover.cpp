/*
 * A contact supplies the player, ActivateTrigger records the gap along z, and Update applies that
 * gap again each frame until StopMovement runs or either transform disappears.
 */
#include "game/track/GateMover.h"

#include "core/base/UtilityRoutines.h"
#include "engine/log/Log.h"

namespace quiver {

void GateMover::Fire(engine::Collider* other) {
  player = engine::Ref<engine::Transform>(other->transform());
  ActivateTrigger();
}

void GateMover::ActivateTrigger() {
  engine::Transform* p = player.get();
  engine::Transform* gate = gateTransform.get();
  if (!p || !gate) {
    engine::Log::Warning("GateMover: started before the player reached it (or without a gate); not moving");
    return;
  }
  isMoving = true;
  // The gap is taken once per start: a gate at z 30 and a player at z 10 give 20, so when the
  // player reaches 15 the gate is set to 35.
  zOffset = gate->position().z - p->position().z;
  if (tweenToTrigger.IsActive()) tweenToTrigger.Play();
  if (AsymmetricalBump* bump = onTriggerBump.get()) bump->Activate();
  if (stopWithTimer) {
    engine::Ref<GateMover> self(this);
    auto stop = [self] {
      // The mover may be destroyed before the period ends, so the Ref is tested first.
      if (self) self->StopMovement();
    };
    if (UtilityRoutines* host = UtilityRoutines::I()) host->DelayedCall(movementPeriod, CustomDelegate(this, stop));
  }
}

void GateMover::StopMovement() {
  isMoving = false;
  if (endTweenOnStop && tweenToTrigger.IsActive()) tweenToTrigger.Kill();
}

void GateMover::Update() {
  if (!isMoving) return;
  engine::Transform* p = player.get();
  engine::Transform* gate = gateTransform.get();
  if (!p || !gate) {
    isMoving = false;  // the player or the gate went away
    return;
  }
  engine::Vector3 position = gate->position();
  // Only z is replaced, which leaves x and y free for whatever else moves the gate.
  position.z = p->position().z + zOffset;
  gate->SetPosition(position);
}

}  // namespace quiver
