/*
 * Puts a scene component in front of a Bullet rigid body. Enabling and disabling add it to and
 * remove it from the current PhysicsWorld, and entry_ decides where calls go: while it is set,
 * poses and velocities are read from the Bullet body, otherwise from the Transform and the stored
 * fields. Setters for settings store the value first, and several then push it to the world
 * through ApplySettings. Forces and torques are dropped without an entry or on a kinematic body.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <limits>

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Gives null both for a body without an entry and when no world exists, so callers need one check.
PhysicsWorldImpl* WorldOf(const BodyEntry* entry) {
  if (!entry) return nullptr;
  PhysicsWorld* world = PhysicsWorld::Current();
  return world ? &world->impl() : nullptr;
}

float NonNegative(float value, const char* what, const Rigidbody& rb) {
  // The negated test also catches NaN, which "value < 0" would let through.
  if (!(value >= 0.f)) {
    Log::Warning(std::string("Rigidbody on '") + rb.name() + "': " + what + " must not be negative; set to 0");
    return 0.f;
  }
  return value;
}

}  // namespace

Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->impl().AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->impl().RemoveBody(*this);
}

void Rigidbody::ApplySettings() {
  if (PhysicsWorldImpl* world = WorldOf(entry_)) world->ApplyBodySettings(*entry_);
}

void Rigidbody::SetMass(float mass) {
  constexpr float kMin = 1e-7f;
  if (!(mass >= kMin)) {
    Log::Warning("Rigidbody on '" + name() + "': mass " + std::to_string(mass) + " is below the minimum; set to 1e-7");
    mass = kMin;
  }
  mass_ = mass;
  ApplySettings();
}

void Rigidbody::SetDrag(float drag) { drag_ = NonNegative(drag, "drag", *this); }
void Rigidbody::SetAngularDrag(float drag) { angularDrag_ = NonNegative(drag, "angular drag", *this); }

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  ApplySettings();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  if (PhysicsWorldImpl* world = WorldOf(entry_)) {
    if (kinematic) {
      // isKinematic_ is already true here, so SetVelocity would leave the body alone; its motion
      // is cleared directly.
      entry_->body->setLinearVelocity(btVector3(0, 0, 0));
      entry_->body->setAngularVelocity(btVector3(0, 0, 0));
    }
    world->ReaddBody(*entry_);
  }
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  ApplySettings();
}

// Changes the three rotation bits and keeps the position bits. From 34 (FreezePositionX 2 +
// FreezeRotationY 32), rest is 2; freezing gives 2 | 112 = 114, unfreezing gives 2.
void Rigidbody::SetFreezeRotation(bool freeze) {
  const int rotation = static_cast<int>(RigidbodyConstraints::FreezeRotation);
  const int rest = static_cast<int>(constraints_) & ~rotation;
  SetConstraints(static_cast<RigidbodyConstraints>(freeze ? rest | rotation : rest));
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
  maxAngularVelocity_ = NonNegative(radiansPerSecond, "max angular velocity", *this);
}

void Rigidbody::SetSleepThreshold(float threshold) {
  sleepThreshold_ = NonNegative(threshold, "sleep threshold", *this);
  ApplySettings();
}

Vector3 Rigidbody::velocity() const { return entry_ ? FromBt(entry_->body->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(Vector3 velocity) {
  velocity_ = velocity;
  if (entry_ && !isKinematic_) {
    entry_->body->setLinearVelocity(ToBt(velocity));
    // Writing a zero velocity to a sleeping body leaves it asleep.
    if (velocity.sqrMagnitude() > 0.f) entry_->body->activate();
  }
}

Vector3 Rigidbody::angularVelocity() const {
  return entry_ ? FromBt(entry_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 angularVelocity) {
  angularVelocity_ = angularVelocity;
  if (entry_ && !isKinematic_) {
    entry_->body->setAngularVelocity(ToBt(angularVelocity));
    if (angularVelocity.sqrMagnitude() > 0.f) entry_->body->activate();
  }
}

Vector3 Rigidbody::position() const {
  return entry_ ? FromBt(entry_->body->getWorldTransform().getOrigin()) : transform()->position();
}

Quaternion Rigidbody::rotation() const {
  return entry_ ? FromBt(entry_->body->getWorldTransform().getRotation()) : transform()->rotation();
}

namespace {
// Sets the pose at once in the Transform, the body, its interpolation transform and the motion
// state, so that none of them can bring the old pose back.
void Teleport(BodyEntry& e, Transform& t, Vector3 pos, Quaternion rot) {
  t.SetPositionAndRotation(pos, rot);
  const btTransform to = ToBt(pos, rot);
  e.body->setWorldTransform(to);
  e.body->setInterpolationWorldTransform(to);
  e.motion->setWorldTransform(to);
  e.body->activate();
  // Read back from the Transform because going through a parent can round the pose. Equal previous
  // and current poses leave interpolation no path from the old place.
  e.writtenPos = e.prevPos = e.currPos = t.position();
  e.writtenRot = e.prevRot = e.currRot = t.rotation();
  // A move still waiting for the step would otherwise pull the body away from its new place.
  e.movePos.reset();
  e.moveRot.reset();
  // Refreshes the broadphase box now, so that queries before the next step find the body here.
  if (PhysicsWorldImpl* world = WorldOf(&e)) world->world->updateSingleAabb(e.body.get());
}
}  // namespace

void Rigidbody::SetPosition(Vector3 position) {
  if (entry_)
    Teleport(*entry_, *transform(), position, rotation());
  else
    transform()->SetPosition(position);
}

void Rigidbody::SetRotation(Quaternion rotation) {
  if (entry_)
    Teleport(*entry_, *transform(), position(), Quaternion::Normalize(rotation));
  else
    transform()->SetRotation(rotation);
}

// Adds the turning part, angular velocity x offset from the centre: turning at (0, 2, 0), a point
// at offset (3, 0, 0) gains (0, 0, -6).
Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
  return velocity() + Vector3::Cross(angularVelocity(), worldPoint - position());
}

void Rigidbody::MovePosition(Vector3 position) {
  if (entry_)
    entry_->movePos = position;
  else
    transform()->SetPosition(position);
}

void Rigidbody::MoveRotation(Quaternion rotation) {
  if (entry_)
    entry_->moveRot = Quaternion::Normalize(rotation);
  else
    transform()->SetRotation(rotation);
}

// Forces gather until the next step, while impulses change the velocity at once. Bullet divides
// both by the mass, so the mass-free modes multiply by it first: acceleration 3 on mass 2 becomes
// force 6, which yields 3 again.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (!entry_ || isKinematic_) return;
  btRigidBody& b = *entry_->body;
  b.activate();
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force: b.applyCentralForce(f); break;
    case ForceMode::Acceleration: b.applyCentralForce(f * mass_); break;
    case ForceMode::Impulse: b.applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: b.applyCentralImpulse(f * mass_); break;
  }
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (!entry_ || isKinematic_) return;
  btRigidBody& b = *entry_->body;
  b.activate();
  const btVector3 t = ToBt(torque);
  // Mass-free modes turn the angular acceleration or change into a torque through the inertia.
  auto throughInertia = [&](const btVector3& v) {
    const btMatrix3x3& inv = b.getInvInertiaTensorWorld();
    // A body that cannot turn has a singular inverse inertia; inverting it would divide by zero,
    // so no torque is applied.
    return inv.determinant() != 0 ? inv.inverse() * v : btVector3(0, 0, 0);
  };
  switch (mode) {
    case ForceMode::Force: b.applyTorque(t); break;
    case ForceMode::Acceleration: b.applyTorque(throughInertia(t)); break;
    case ForceMode::Impulse: b.applyTorqueImpulse(t); break;
    // Adding to the velocity needs no inertia, but the angular factor must be applied by hand to
    // keep frozen axes still.
    case ForceMode::VelocityChange: b.setAngularVelocity(b.getAngularVelocity() + t * b.getAngularFactor()); break;
  }
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) { AddTorque(rotation() * torque, mode); }

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
  if (!entry_ || isKinematic_) return;
  btRigidBody& b = *entry_->body;
  b.activate();
  // Bullet expects the point as a world-axis offset from the centre of mass, from which it derives
  // the torque.
  const btVector3 rel = ToBt(position) - b.getWorldTransform().getOrigin();
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force: b.applyForce(f, rel); break;
    case ForceMode::Acceleration: b.applyForce(f * mass_, rel); break;
    case ForceMode::Impulse: b.applyImpulse(f, rel); break;
    case ForceMode::VelocityChange: b.applyImpulse(f * mass_, rel); break;
  }
}

void Rigidbody::AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
  if (!entry_ || isKinematic_) return;
  // The closest point of the body's colliders to the blast (its position without colliders).
  Vector3 closest = position();
  float best = std::numeric_limits<float>::infinity();
  for (const ColliderEntry* c : entry_->children) {
    const Vector3 p = c->collider->ClosestPoint(explosionPosition);
    const float d = (p - explosionPosition).sqrMagnitude();
    if (d < best) {
      best = d;
      closest = p;
    }
  }
  const float distance = Vector3::Distance(closest, explosionPosition);
  float strength = explosionForce;
  if (explosionRadius > 0.f) {
    if (distance >= explosionRadius) return;
    // With radius 10, distance 4 and force 500 the strength is 500 * (1 - 0.4) = 300.
    strength *= 1.f - distance / explosionRadius;
  }
  const Vector3 origin = explosionPosition - Vector3::up() * upwardsModifier;
  Vector3 direction = (closest - origin).normalized();
  // A blast on the surface itself pushes away from the body's centre.
  if (direction == Vector3::zero()) direction = (position() - origin).normalized();
  if (direction == Vector3::zero()) direction = Vector3::up();
  AddForceAtPosition(direction * strength, closest, mode);
}

bool Rigidbody::IsSleeping() const { return entry_ && entry_->body->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::Sleep() {
  if (!entry_ || isKinematic_) return;
  // Without clearing the velocities, the body would resume its old motion on waking.
  entry_->body->setLinearVelocity(btVector3(0, 0, 0));
  entry_->body->setAngularVelocity(btVector3(0, 0, 0));
  entry_->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  // The true forces activation, which Bullet otherwise skips for kinematic bodies.
  if (entry_) entry_->body->activate(true);
}

}  // namespace engine
