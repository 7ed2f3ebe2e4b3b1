/*
 * Ties a collider component to the current physics world and answers spatial queries about it.
 * Enabling registers it and disabling removes it; with no current world, neither does anything. A
 * non-null entry_ marks registration, and the setters touch the world only then. bounds reads
 * Bullet's transforms through that entry, whereas ClosestPoint works from the Transform alone and
 * so also serves an unregistered collider.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

Collider::~Collider() = default;

void Collider::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->impl().AddCollider(*this);
}

void Collider::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->impl().RemoveCollider(*this);
}

void Collider::OnDestroy() {
  // Only the instance id is handed over here, not the collider itself.
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->impl().ForgetCollider(GetInstanceID());
}

void Collider::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  if (entry_)
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->impl().ReaddCollider(*this);
}

void Collider::ShapeChanged() {
  if (entry_)
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->impl().RebuildColliderShape(*entry_);
}

Rigidbody* Collider::attachedRigidbody() const {
  // Once registered, the entry decides, so a null body means static and the hierarchy is not
  // searched.
  if (entry_) return entry_->body ? entry_->body->rb : nullptr;
  return GetComponentInParent<Rigidbody>();
}

Bounds Collider::bounds() const {
  Bounds b(transform()->position(), Vector3::zero());
  if (!entry_) return b;
  btTransform world;
  // A shape inside a body's compound has no world transform of its own; it is the body's transform
  // times the shape's pose within it.
  if (entry_->inCompound && entry_->body)
    world = entry_->body->body->getWorldTransform() * ToBt(entry_->pose, entry_->rot);
  else if (entry_->object)
    world = entry_->object->getWorldTransform();
  else
    return b;
  btVector3 min, max;
  entry_->shape->shape->getAabb(world, min, max);
  b.SetMinMax(FromBt(min), FromBt(max));
  return b;
}

Vector3 Collider::ClosestPoint(Vector3 position) const {
  const Transform* t = transform();
  const Vector3 scale = t->lossyScale();
  const Quaternion rot = t->rotation();
  const Vector3 center = t->position() + rot * Vector3::Scale(scale, shapeCenter());
  // Only position and rotation are undone, not scale, so ClosestPointLocal works in world-sized
  // units and its result needs no rescaling.
  const Vector3 local = Quaternion::Inverse(rot) * (position - center);
  return center + rot * ClosestPointLocal(local, scale);
}

}  // namespace engine
