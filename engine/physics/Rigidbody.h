#pragma once
// A simulated body. Colliders on its object and its children (down to the next body) make up its
// shape. Dynamic bodies are moved by the world and their pose is written to the Transform after
// each step; kinematic bodies follow their Transform or MovePosition/MoveRotation and push dynamic
// bodies. Moving a dynamic body's Transform teleports it at the next step. The centre of mass is the
// body's origin; inertia comes from the bounding box of its colliders.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/physics/RigidbodyInterpolation.h"
#include "engine/scene/Component.h"

namespace engine {

struct BodyEntry;

class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float mass);  // kg, at least 1e-7 (smaller or NaN logged and clamped)
  // Linear drag: each step the velocity is divided by (1 + drag * step). Default 0.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  // The same for the angular velocity. Default 0.05.
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);
  RigidbodyInterpolation interpolation() const { return interpolation_; }
  void SetInterpolation(RigidbodyInterpolation interpolation) { interpolation_ = interpolation; }
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);
  bool freezeRotation() const { return HasConstraint(constraints_, RigidbodyConstraints::FreezeRotation); }
  void SetFreezeRotation(bool freeze);
  // Angular speed cap, radians per second. Default 7.
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void SetMaxAngularVelocity(float radiansPerSecond);
  // Mass-normalised kinetic energy below which a body may fall asleep. Default 0.005.
  float sleepThreshold() const { return sleepThreshold_; }
  void SetSleepThreshold(float threshold);

  Vector3 velocity() const;  // m/s
  void SetVelocity(Vector3 velocity);
  Vector3 angularVelocity() const;  // radians per second, world axes
  void SetAngularVelocity(Vector3 angularVelocity);
  // The pose of the body in the simulation (can differ from the Transform while interpolating).
  Vector3 position() const;
  void SetPosition(Vector3 position);  // teleports body and Transform
  Quaternion rotation() const;
  void SetRotation(Quaternion rotation);
  Vector3 worldCenterOfMass() const { return position(); }
  // Velocity of the body at a world point (linear plus angular part).
  Vector3 GetPointVelocity(Vector3 worldPoint) const;

  // Kinematic: moves to the pose over the next step (pushing what is in the way). Dynamic: the body
  // is placed there at the next step, keeping its velocity.
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);  // in the body's axes
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);        // world axes
  void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
  // A blast at explosionPosition: towards the body's closest collider point (its position without
  // colliders), strength explosionForce * (1 - distance / explosionRadius), nothing at or beyond the
  // radius (radius 0: no falloff). upwardsModifier lowers the blast's origin by that much for the
  // direction only, so bodies are thrown upwards. Applied in `mode` at the closest point. A blast
  // on the surface pushes away from the body's centre (straight up when that is the blast too).
  void AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                         float upwardsModifier = 0.f, ForceMode mode = ForceMode::Force);

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorldImpl;
  void ApplySettings();

  float mass_ = 1.f;
  float drag_ = 0.f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  float maxAngularVelocity_ = 7.f;
  float sleepThreshold_ = 0.005f;
  Vector3 velocity_;         // kept while not simulated
  Vector3 angularVelocity_;  // kept while not simulated
  BodyEntry* entry_ = nullptr;
};

}  // namespace engine
