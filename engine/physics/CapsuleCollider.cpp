/*
 * Describes a capsule by centre, radius, total height and axis, and turns it into a Bullet shape
 * or a nearest point. Both go through Scaled, which reduces the dimensions to a radius and half
 * the length of the inner segment. Setters store the value before calling ShapeChanged, since the
 * rebuild reads the fields.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

void CapsuleCollider::SetCenter(Vector3 center) {
  center_ = center;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = std::fabs(radius);
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = std::fabs(height);
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
  // direction_ indexes vector components in Scaled and ClosestPointLocal, so it must stay within
  // 0..2.
  if (direction < 0 || direction > 2) {
    Log::Error("CapsuleCollider on '" + name() + "': direction " + std::to_string(direction) +
               " is not 0 (x), 1 (y) or 2 (z); kept " + std::to_string(direction_));
    return;
  }
  direction_ = direction;
  ShapeChanged();
}

void CapsuleCollider::Scaled(Vector3 scale, float& radius, float& halfSegment) const {
  const float axisScale = std::fabs(scale[direction_]);
  float side = 0.f;
  for (int i = 0; i < 3; ++i)
    if (i != direction_) side = std::max(side, std::fabs(scale[i]));
  radius = radius_ * side;
  // The caps take one radius off each end. Defaults (radius 0.5, height 2, y axis) under scale (2,
  // 1, 1) give radius 1 and half segment 0, a sphere.
  halfSegment = std::max(0.f, height_ * axisScale * 0.5f - radius);
}

std::unique_ptr<ColliderShape> CapsuleCollider::BuildShape(Vector3 scale) const {
  float radius = 0.f;
  float half = 0.f;
  Scaled(scale, radius, half);
  auto shape = std::make_unique<ColliderShape>();
  // Bullet's capsule height excludes the caps, hence twice the half segment rather than height_.
  switch (direction_) {
    case 0: shape->shape = std::make_unique<btCapsuleShapeX>(radius, half * 2.f); break;
    case 2: shape->shape = std::make_unique<btCapsuleShapeZ>(radius, half * 2.f); break;
    default: shape->shape = std::make_unique<btCapsuleShape>(radius, half * 2.f); break;
  }
  return shape;
}

Vector3 CapsuleCollider::ClosestPointLocal(Vector3 local, Vector3 scale) const {
  float radius = 0.f;
  float half = 0.f;
  Scaled(scale, radius, half);
  Vector3 onAxis;
  onAxis[direction_] = std::clamp(local[direction_], -half, half);
  const Vector3 away = local - onAxis;
  const float d = away.magnitude();
  // Returning early for inside points also avoids dividing by zero when the point lies on the
  // axis.
  return d <= radius ? local : onAxis + away * (radius / d);
}

}  // namespace engine
