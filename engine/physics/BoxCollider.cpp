/*
 * Stores a box's centre and edge lengths and derives from them a Bullet shape or a nearest point.
 * Both use the same half extents, so simulation and query agree.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {
namespace {
Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
}  // namespace

void BoxCollider::SetCenter(Vector3 center) {
  center_ = center;
  ShapeChanged();
}

void BoxCollider::SetSize(Vector3 size) {
  size_ = Abs(size);
  ShapeChanged();
}

std::unique_ptr<ColliderShape> BoxCollider::BuildShape(Vector3 scale) const {
  auto shape = std::make_unique<ColliderShape>();
  // With size 2 and scale -3 on an axis, half is 3; Abs keeps it non-negative, which the clamps in
  // ClosestPointLocal also need for ordered bounds.
  const Vector3 half = Vector3::Scale(size_, Abs(scale)) * 0.5f;
  shape->shape = std::make_unique<btBoxShape>(ToBt(half));
  return shape;
}

Vector3 BoxCollider::ClosestPointLocal(Vector3 local, Vector3 scale) const {
  const Vector3 half = Vector3::Scale(size_, Abs(scale)) * 0.5f;
  return {std::clamp(local.x, -half.x, half.x), std::clamp(local.y, -half.y, half.y),
          std::clamp(local.z, -half.z, half.z)};
}

}  // namespace engine
