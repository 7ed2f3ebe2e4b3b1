// Joint registration: a joint's constraint exists while both of its bodies are simulated.
#include <algorithm>

#include "engine/log/Log.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// The joint frame in this body's local space: origin at the anchor, x = axis, y = secondary.
btTransform LocalFrame(const Joint& joint, Vector3 axis, Vector3 secondary) {
  // Bullet bodies carry no scale, so the anchor is multiplied by the object's world scale below.
  const Vector3 scale = joint.transform()->lossyScale();
  Vector3 x = axis.normalized();
  // Only the part of secondary perpendicular to x is kept: axis (1,0,0) with secondary (1,1,0)
  // gives y = (0,1,0). A parallel secondary projects to zero and takes the fallback.
  Vector3 y = Vector3::ProjectOnPlane(secondary, x).normalized();
  if (x == Vector3::zero() || y == Vector3::zero()) {
    Log::Warning("Joint on '" + joint.name() + "': its axes are zero or parallel; using the object's own axes");
    x = Vector3::right();
    y = Vector3::up();
  }
  const Vector3 z = Vector3::Cross(x, y);
  // btMatrix3x3 takes its values row by row; x, y and z are the columns, so each row gathers one
  // component of all three.
  btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
  return btTransform(basis, ToBt(Vector3::Scale(scale, joint.anchor())));
}

// Undoes Vector3::Scale per component. An axis with zero scale gives 0 instead of infinity or NaN.
Vector3 InverseScale(Vector3 v, Vector3 scale) {
  auto div = [](float a, float b) { return b == 0.f ? 0.f : a / b; };
  return {div(v.x, scale.x), div(v.y, scale.y), div(v.z, scale.z)};
}

}  // namespace

void PhysicsWorldImpl::AddJoint(Joint& joint) {
  if (joint.entry_) return;
  auto entry = std::make_unique<JointEntry>();
  entry->joint = &joint;
  entry->slot = joints.size();
  JointEntry& ref = *entry;
  joints.push_back(std::move(entry));
  joint.entry_ = &ref;
  RebuildJoint(ref);
}

void PhysicsWorldImpl::RemoveJoint(Joint& joint) {
  JointEntry* entry = joint.entry_;
  if (!entry) return;
  if (entry->constraint) {
    world->removeConstraint(entry->constraint.get());
    entry->constraint.reset();
  }
  for (BodyEntry* side : {entry->a, entry->b}) {
    if (!side) continue;
    // Unlinked first, so that neither body's list still points at the entry when EraseSlot
    // destroys it below.
    std::erase(side->joints, entry);
    side->body->activate(true);
    Refilter(side->body.get());  // the pair may collide again
  }
  joint.entry_ = nullptr;
  EraseSlot(joints, entry);
}

// Starts from nothing each time, so it serves new joints as well as those that were waiting for a
// body.
void PhysicsWorldImpl::RebuildJoint(JointEntry& entry) {
  Joint& joint = *entry.joint;
  if (entry.constraint) {
    world->removeConstraint(entry.constraint.get());
    entry.constraint.reset();
  }
  for (BodyEntry* side : {entry.a, entry.b})
    if (side) std::erase(side->joints, &entry);
  // Cleared before the early returns below, so a joint left without a constraint refers to no
  // body.
  entry.a = entry.b = nullptr;

  Rigidbody* own = joint.body();
  Rigidbody* connected = joint.connectedBody();
  BodyEntry* b = own ? own->entry_ : nullptr;
  BodyEntry* a = connected ? connected->entry_ : nullptr;
  if (!own) {
    Log::Warning("Joint on '" + joint.name() + "' needs a Rigidbody on its object");
    return;
  }
  // AddBody calls this again for each joint that has no constraint.
  if (!b || (connected && !a)) return;  // waits for its bodies
  if (a == b) {
    Log::Warning("Joint on '" + joint.name() + "' is connected to its own body; ignored");
    return;
  }

  const btTransform frameB = LocalFrame(joint, joint.axis(), joint.secondaryAxisLocal());
  // The rest pose is taken once. When a body is removed and added again, the joint keeps pulling
  // towards the original relation, not towards wherever the bodies are by then.
  if (!entry.restKnown) {
    // Rest poses from the Transforms: a kinematic body's simulated pose lags until the next step.
    auto pose = [](const Rigidbody& rb) { return ToBt(rb.transform()->position(), rb.transform()->rotation()); };
    // The joint frame in world space; within this block the name hides the member world.
    const btTransform world = pose(*own) * frameB;
    if (a) {
      entry.frameA = pose(*connected).inverse() * world;
      const Vector3 scale = connected->transform()->lossyScale();
      // frameA is in scaled units and connectedAnchor is not: with a scale of 2, an offset of 4 is
      // stored as 2, and the other branch multiplies it back.
      if (joint.autoConfigureConnectedAnchor())
        joint.connectedAnchor_ = InverseScale(FromBt(entry.frameA.getOrigin()), scale);
      else
        entry.frameA.setOrigin(ToBt(Vector3::Scale(scale, joint.connectedAnchor())));
    } else {
      entry.frameA = world;
      if (joint.autoConfigureConnectedAnchor())
        joint.connectedAnchor_ = FromBt(world.getOrigin());
      else
        entry.frameA.setOrigin(ToBt(joint.connectedAnchor()));
    }
    entry.restKnown = true;
  }
  btRigidBody& bodyA = a ? *a->body : btTypedConstraint::getFixedBody();
  entry.constraint.reset(joint.CreateConstraint(bodyA, *b->body, entry.frameA, frameB));
  if (!entry.constraint) return;
  joint.ApplyParameters(*entry.constraint);
  // The second argument turns off collisions between the linked bodies, hence the negation.
  world->addConstraint(entry.constraint.get(), !joint.enableCollision());
  entry.a = a;
  entry.b = b;
  for (BodyEntry* side : {a, b}) {
    if (!side) continue;
    side->joints.push_back(&entry);
    side->body->activate(true);
    Refilter(side->body.get());  // drops contacts the joint now rules out
  }
}

}  // namespace engine
