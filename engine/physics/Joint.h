#pragma once
// Base of the joints: ties the Rigidbody on this object to `connectedBody` (or to a fixed point in
// the world when none). The joint frames coincide where the bodies stand when the joint is first
// built; changing the bodies or axes re-rests it. A joint works while its object is active and both
// bodies are simulated; disabling or destroying it frees the bodies. Collisions between the two
// bodies are off unless enableCollision is set.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class btTypedConstraint;
class btRigidBody;
class btTransform;

namespace engine {

class Rigidbody;
struct JointEntry;

class Joint : public Component {
 public:
  ~Joint() override;

  Rigidbody* connectedBody() const { return connectedBody_.get(); }
  void SetConnectedBody(Rigidbody* body);
  // Anchor in this object's local space (default the origin).
  Vector3 anchor() const { return anchor_; }
  void SetAnchor(Vector3 anchor);
  // Anchor in the connected body's local space (world space without one). With
  // autoConfigureConnectedAnchor (default) it is computed from `anchor` when the joint is built.
  Vector3 connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(Vector3 anchor);
  bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
  void SetAutoConfigureConnectedAnchor(bool on);
  // The joint's primary axis in this object's local space (default right).
  Vector3 axis() const { return axis_; }
  void SetAxis(Vector3 axis);
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool on);

  Rigidbody* body() const;  // the Rigidbody on this object, or null

 protected:
  Joint() = default;
  void OnEnable() override;
  void OnDisable() override;

  // The primary and secondary axes of the joint frame in this object's local space.
  virtual Vector3 secondaryAxisLocal() const { return Vector3::up(); }
  // A constraint between bodies a (connected, or the world's fixed body) and b (this body), with
  // frames in their local spaces.
  virtual btTypedConstraint* CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                              const btTransform& frameB) const = 0;
  // Pushes motion, limits and drives to a built constraint.
  virtual void ApplyParameters(btTypedConstraint& constraint) const { (void)constraint; }
  // Settings changed: rebuild (structural) or re-apply parameters.
  void Rebuild();
  void Reapply();

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorldImpl;
  Ref<Rigidbody> connectedBody_;
  Vector3 anchor_;
  Vector3 connectedAnchor_;
  bool autoConfigure_ = true;
  Vector3 axis_ = Vector3::right();
  bool enableCollision_ = false;
  JointEntry* entry_ = nullptr;
};

}  // namespace engine
