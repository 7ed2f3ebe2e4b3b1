/*
 * Implements the non-inline 2D vector operations: normalizing, stepping towards a target, angles,
 * reflection and damped motion. Vectors are passed by value and results returned, so the velocity
 * reference in SmoothDamp is the one piece of state carried between calls. Lengths are compared
 * squared where possible, leaving the square root to the branches that need it.
 */
#include "engine/math/Vector2.h"

#include <ostream>

#include "engine/math/Mathf.h"

namespace engine {

Vector2 Vector2::normalized() const {
  const float mag = magnitude();
  return mag > 1e-5f ? *this / mag : zero();
}

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
  const Vector2 to = target - current;
  const float sqDist = to.sqrMagnitude();
  // The sign test matters because squaring hides it: a negative delta skips the snap to target and
  // moves away from it instead. From (0, 0) to (3, 4) with delta 2, 25 > 4, so the result is (1.2,
  // 1.6).
  if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) return target;
  return current + to / std::sqrt(sqDist) * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
  const float sqrMag = v.sqrMagnitude();
  if (sqrMag > maxLength * maxLength) return v / std::sqrt(sqrMag) * maxLength;
  return v;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
  const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can push the ratio slightly past 1 for parallel vectors, and acos would then return
  // NaN.
  const float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(dot) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
  // The sign comes from the 2D cross product: (1, 0) to (0, 1) gives 1, hence +90.
  return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::Reflect(Vector2 direction, Vector2 normal) {
  // Assumes a unit normal: (1, -1) off (0, 1) gives (1, 1).
  return -2.0f * Dot(normal, direction) * normal + direction;
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
  // Same spring as Vector3::SmoothDamp, in the plane.
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  // Kept because target is moved below when the speed limit shortens change.
  const Vector2 originalTo = target;
  Vector2 change = current - target;
  const float maxChange = maxSpeed * smoothTime;
  const float sqrMag = change.sqrMagnitude();
  if (sqrMag > maxChange * maxChange) change = change / std::sqrt(sqrMag) * maxChange;
  target = current - change;

  const Vector2 temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * exp;
  Vector2 output = target + (change + temp) * exp;
  if (Dot(originalTo - current, output - originalTo) > 0.0f) {
    output = originalTo;
    currentVelocity = zero();
  }
  return output;
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float deltaTime) {
  return SmoothDamp(current, target, currentVelocity, smoothTime, Mathf::Infinity, deltaTime);
}

std::ostream& operator<<(std::ostream& os, Vector2 v) { return os << '(' << v.x << ", " << v.y << ')'; }

}  // namespace engine
