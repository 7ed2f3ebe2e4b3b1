#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` (full edge lengths, local units, default 1) around `center`.
class BoxCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 center);
  Vector3 size() const { return size_; }
  void SetSize(Vector3 size);  // negative components are taken as their magnitude

 protected:
  std::unique_ptr<ColliderShape> BuildShape(Vector3 scale) const override;
  Vector3 shapeCenter() const override { return center_; }
  Vector3 ClosestPointLocal(Vector3 local, Vector3 scale) const override;

 private:
  Vector3 center_;
  Vector3 size_ = Vector3::one();
};

}  // namespace engine
