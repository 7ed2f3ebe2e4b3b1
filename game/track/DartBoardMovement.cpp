/*
 * Moves the object along its own right axis between two limits and spins the mesh in step with it.
 * Start holds the motion back until the delay has passed, and Update then adds up the signed
 * travel that decides when to turn.
 */
#include "game/track/DartBoardMovement.h"

#include "core/base/UtilityRoutines.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"

namespace quiver {

void DartBoardMovement::Start() {
  if (!isMoving) return;
  // Cleared so that Update idles until the delayed call sets it again; a board authored as not
  // moving never gets that call.
  isMoving = false;
  engine::Ref<DartBoardMovement> self(this);
  auto go = [self] {
    if (self) self->isMoving = true;
  };
  if (UtilityRoutines* host = UtilityRoutines::I()) host->DelayedCall(dartMoveDelay, CustomDelegate(this, go));
  else go();
}

void DartBoardMovement::Update() {
  if (!isMoving) return;
  const float dt = engine::Time::deltaTime();
  if (engine::Transform* mesh = targetMesh.get())
    mesh->SetLocalRotation(mesh->localRotation() *
                           engine::Quaternion::Euler(0.f, -rotateSpeed * dt * static_cast<float>(currentDirection), 0.f));
  const float step = moveSpeed * dt * static_cast<float>(currentDirection);
  transform()->SetPosition(transform()->position() + transform()->right() * step);
  movementAmount += step;
  // Testing the direction too stops a board that overshot from flipping every frame: with range 5
  // it turns at 5.03, then not again until -5 or below.
  if (currentDirection > 0 && movementAmount >= movementRange) currentDirection = -1;
  else if (currentDirection < 0 && movementAmount <= -movementRange) currentDirection = 1;
}

}  // namespace quiver
