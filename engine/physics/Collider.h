#pragma once
// Base of the collision shapes. A collider takes part in the physics world while it is active and
// enabled. It belongs to the nearest Rigidbody on its own object or a parent (attachedRigidbody);
// without one it is static and follows its Transform each step. Shapes follow the Transform's
// lossy scale. A trigger reports overlaps (OnTriggerEnter/Stay/Exit) and never pushes.
//
// Events: a trigger event needs a Rigidbody (kinematic counts) on at least one side; a collision
// event needs a non-kinematic Rigidbody on at least one side. Events are delivered after the
// physics step to every component of the collider's object and, when different, of its body's
// object. An overlap that exists when a collider is enabled (or its object activated) raises enter
// on the next step; disabling or destroying a collider raises exit on the next step. When the other
// collider was destroyed, exit is still delivered to the survivor with other = nullptr.
#include <memory>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;
struct ColliderEntry;
struct ColliderShape;

class Collider : public Component {
 public:
  ~Collider() override;

  bool enabled() const { return enabledFlag(); }
  void SetEnabled(bool enabled) { ChangeEnabled(enabled); }

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);

  // The body this collider moves with (own object or a parent), or null when static.
  Rigidbody* attachedRigidbody() const;
  // World-space box around the shape; empty at the Transform's position when not simulated.
  Bounds bounds() const;
  // The point of the shape nearest to `position` (the position itself when inside).
  Vector3 ClosestPoint(Vector3 position) const;

 protected:
  Collider() = default;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Rebuilds the shape after a size change (a no-op while not simulated).
  void ShapeChanged();
  // The shape, scaled by `scale` (the Transform's lossy scale), about the collider's centre.
  virtual std::unique_ptr<ColliderShape> BuildShape(Vector3 scale) const = 0;
  // Offset of the shape from its Transform, in the Transform's local (unscaled) units.
  virtual Vector3 shapeCenter() const { return Vector3::zero(); }
  // Closest point in the collider's own frame (origin at the centre, scaled units).
  virtual Vector3 ClosestPointLocal(Vector3 local, Vector3 scale) const = 0;
  // Only static colliders (triangle meshes) refuse to move with a body.
  virtual bool canAttachToBody() const { return true; }

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorldImpl;
  bool isTrigger_ = false;
  ColliderEntry* entry_ = nullptr;  // set while registered with the world
};

}  // namespace engine
