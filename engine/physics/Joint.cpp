/*
 * Registers a joint with the current physics world and passes setting changes on to it. Setters
 * store first; Rebuild then replaces the constraint, while Reapply updates it in place. Without an
 * entry_ both return, leaving the new values in the fields.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {

Joint::~Joint() = default;

Rigidbody* Joint::body() const { return GetComponent<Rigidbody>(); }

void Joint::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->impl().AddJoint(*this);
}

void Joint::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->impl().RemoveJoint(*this);
}

void Joint::Rebuild() {
  if (!entry_) return;
  // Cleared before rebuilding so the rest pose is taken afresh from where the bodies now stand.
  entry_->restKnown = false;
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->impl().RebuildJoint(*entry_);
}

void Joint::Reapply() {
  if (!entry_ || !entry_->constraint) return;
  ApplyParameters(*entry_->constraint);
  // A sleeping body would not react to new limits or drives, so each side present is woken.
  for (BodyEntry* side : {entry_->a, entry_->b})
    if (side) side->body->activate(true);
}

void Joint::SetConnectedBody(Rigidbody* body) {
  connectedBody_ = Ref<Rigidbody>(body);
  Rebuild();
}

void Joint::SetAnchor(Vector3 anchor) {
  anchor_ = anchor;
  Rebuild();
}

void Joint::SetConnectedAnchor(Vector3 anchor) {
  connectedAnchor_ = anchor;
  Rebuild();
}

void Joint::SetAutoConfigureConnectedAnchor(bool on) {
  autoConfigure_ = on;
  Rebuild();
}

void Joint::SetAxis(Vector3 axis) {
  axis_ = axis;
  Rebuild();
}

void Joint::SetEnableCollision(bool on) {
  enableCollision_ = on;
  if (!entry_) return;
  // Calls RebuildJoint directly rather than Rebuild, so restKnown is kept and toggling collisions
  // does not re-rest the joint.
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->impl().RebuildJoint(*entry_);
}

}  // namespace engine
