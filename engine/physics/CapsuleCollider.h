#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule around `center` along `direction` (0 x, 1 y (default), 2 z): total `height` (default
// 2, caps included, never less than 2 * radius) and `radius` (default 0.5).
class CapsuleCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 center);
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);
  int direction() const { return direction_; }
  void SetDirection(int direction);  // out of 0..2: logged, kept

 protected:
  std::unique_ptr<ColliderShape> BuildShape(Vector3 scale) const override;
  Vector3 shapeCenter() const override { return center_; }
  Vector3 ClosestPointLocal(Vector3 local, Vector3 scale) const override;

 private:
  void Scaled(Vector3 scale, float& radius, float& halfSegment) const;
  Vector3 center_;
  float radius_ = 0.5f;
  float height_ = 2.f;
  int direction_ = 1;
};

}  // namespace engine
