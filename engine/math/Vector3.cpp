/*
 * Implements the non-inline 3D vector operations, with the angle, projection and reflection
 * helpers built on Dot and Cross from the header. SmoothDamp is the stateful one: the caller keeps
 * currentVelocity and passes the same variable on each step, while everything else depends on its
 * arguments alone.
 */
#include "engine/math/Vector3.h"

#include <ostream>

#include "engine/math/Mathf.h"

namespace engine {

Vector3 Vector3::normalized() const {
  const float mag = magnitude();
  return mag > 1e-5f ? *this / mag : zero();
}

float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
  const Vector3 to = target - current;
  const float sqDist = to.sqrMagnitude();
  // Snapping when the remaining distance fits in the step prevents overshoot, and the zero test
  // avoids dividing by a zero length below.
  if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) return target;
  return current + to / std::sqrt(sqDist) * maxDistanceDelta;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
  // A step of no time cannot move; without this the overshoot guard below divides by it.
  if (!(deltaTime > 0.0f)) return current;
  // The floor keeps omega finite when smoothTime is zero or negative.
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  // With smoothTime 1 and deltaTime 0.5, omega is 2, x is 1 and the decay factor below is 1 /
  // 2.715, about 0.368.
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Padé-style approximation of exp(-x), accurate enough and monotone for x >= 0.
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  const Vector3 originalTo = target;
  Vector3 change = current - target;
  const float maxChange = maxSpeed * smoothTime;
  const float sqrMag = change.sqrMagnitude();
  // Limits the pull to what maxSpeed allows over smoothTime; with an infinite maxSpeed the test is
  // never true.
  if (sqrMag > maxChange * maxChange) change = change / std::sqrt(sqrMag) * maxChange;
  target = current - change;

  const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
  // Uses the old velocity and temp, so temp must be computed before this line overwrites
  // currentVelocity.
  currentVelocity = (currentVelocity - omega * temp) * exp;
  Vector3 output = target + (change + temp) * exp;

  // Never pass the target: land on it and stop.
  if (Dot(originalTo - current, output - originalTo) > 0.0f) {
    output = originalTo;
    currentVelocity = zero();
  }
  return output;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float deltaTime) {
  // Infinity switches the speed limit off.
  return SmoothDamp(current, target, currentVelocity, smoothTime, Mathf::Infinity, deltaTime);
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
  const float sqrMag = v.sqrMagnitude();
  if (sqrMag > maxLength * maxLength) return v / std::sqrt(sqrMag) * maxLength;
  return v;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
  const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denominator < 1e-15f) return 0.0f;
  const float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(dot) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  const float unsignedAngle = Angle(from, to);
  // The sign depends on which side of axis the cross product falls: right to up about forward
  // gives +90, about back -90.
  return unsignedAngle * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
  const float sqrMag = onNormal.sqrMagnitude();
  if (sqrMag < Mathf::Epsilon) return zero();
  // Dividing by the squared length means onNormal need not be unit length: (3, 4, 0) onto (2, 0,
  // 0) gives factor 6 / 4 and result (3, 0, 0).
  return onNormal * (Dot(v, onNormal) / sqrMag);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
  const float sqrMag = planeNormal.sqrMagnitude();
  // A near-zero normal defines no plane, so v comes back unchanged rather than divided by almost
  // nothing.
  if (sqrMag < Mathf::Epsilon) return v;
  return v - planeNormal * (Dot(v, planeNormal) / sqrMag);
}

Vector3 Vector3::Reflect(Vector3 inDirection, Vector3 inNormal) {
  // Unlike the projections, this does not divide by the normal's length, so inNormal must be a
  // unit vector.
  return -2.0f * Dot(inNormal, inDirection) * inNormal + inDirection;
}

std::ostream& operator<<(std::ostream& os, Vector3 v) { return os << '(' << v.x << ", " << v.y << ", " << v.z << ')'; }

}  // namespace engine
