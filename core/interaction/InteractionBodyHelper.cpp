/*
 * Measures a rigidbody's velocity from its change of position each frame and reports its position
 * and direction of motion. Awake must store the starting position before the first Update, or that
 * frame would measure a jump from an unrelated point.
 */
#include "core/interaction/InteractionBodyHelper.h"

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

using namespace engine;

namespace quiver {

void InteractionBodyHelper::Initialize() { interactionRb = Ref<Rigidbody>(GetComponent<Rigidbody>()); }

void InteractionBodyHelper::Awake() {
  Initialize();
  if (Rigidbody* rb = interactionRb.get()) lastPos = rb->position();
  customVel = Vector3::zero();
}

void InteractionBodyHelper::Update() {
  Rigidbody* rb = interactionRb.get();
  if (!rb) return;
  const float dt = Time::deltaTime();
  const Vector3 position = rb->position();
  // A paused frame (no scaled time) measures nothing rather than dividing by zero.
  if (dt > 0.f) customVel = (position - lastPos) / dt;
  lastPos = position;
}

Vector3 InteractionBodyHelper::GetInteractablePosition() const {
  Rigidbody* rb = interactionRb.get();
  return rb ? rb->transform()->position() : Vector3::zero();
}

Vector3 InteractionBodyHelper::GetInteractableVelocityDirection() const {
  Rigidbody* rb = interactionRb.get();
  if (!rb) return Vector3::forward();
  if (rb->isKinematic()) return customVel;
  const Vector3 v = rb->velocity();
  // Near-zero speeds are not normalised; they fall back to forward below.
  const Vector3 direction = v.magnitude() > 0.00001f ? v / v.magnitude() : Vector3::zero();
  return direction == Vector3::zero() ? Vector3::forward() : direction;
}

}  // namespace quiver
