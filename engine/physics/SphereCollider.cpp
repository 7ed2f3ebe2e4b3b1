/*
 * Supplies the Bullet shape and closest point of a sphere, both using ScaledRadius so that they
 * agree.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

void SphereCollider::SetCenter(Vector3 center) {
  center_ = center;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  radius_ = std::fabs(radius);
  ShapeChanged();
}

float SphereCollider::ScaledRadius(Vector3 scale) const {
  // Radius 0.5 under scale (1, -3, 2) gives 0.5 * 3 = 1.5.
  return radius_ * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
}

std::unique_ptr<ColliderShape> SphereCollider::BuildShape(Vector3 scale) const {
  auto shape = std::make_unique<ColliderShape>();
  shape->shape = std::make_unique<btSphereShape>(ScaledRadius(scale));
  return shape;
}

Vector3 SphereCollider::ClosestPointLocal(Vector3 local, Vector3 scale) const {
  const float r = ScaledRadius(scale);
  const float d = local.magnitude();
  // Past the test d exceeds r, which is not negative, so the division never meets zero.
  return d <= r ? local : local * (r / d);
}

}  // namespace engine
