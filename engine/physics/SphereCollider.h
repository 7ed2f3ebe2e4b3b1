#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere of `radius` (local units, default 0.5) around `center`; scaled by the largest axis of
// the lossy scale.
class SphereCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 center);
  float radius() const { return radius_; }
  void SetRadius(float radius);  // negative is taken as its magnitude

 protected:
  std::unique_ptr<ColliderShape> BuildShape(Vector3 scale) const override;
  Vector3 shapeCenter() const override { return center_; }
  Vector3 ClosestPointLocal(Vector3 local, Vector3 scale) const override;

 private:
  float ScaledRadius(Vector3 scale) const;
  Vector3 center_;
  float radius_ = 0.5f;
};

}  // namespace engine
