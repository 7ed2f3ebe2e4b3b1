/*
 * Implements the non-inline 4D vector operations, treating w as an ordinary fourth component in
 * lengths and dot products, with no homogeneous divide.
 */
#include "engine/math/Vector4.h"

#include <ostream>

#include "engine/math/Mathf.h"

namespace engine {

Vector4 Vector4::normalized() const {
  const float mag = magnitude();
  return mag > 1e-5f ? *this / mag : zero();
}

Vector4 Vector4::Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
  const Vector4 to = target - current;
  const float sqDist = to.sqrMagnitude();
  // A negative delta never snaps and moves away from target.
  if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) return target;
  return current + to / std::sqrt(sqDist) * maxDistanceDelta;
}

Vector4 Vector4::Project(Vector4 a, Vector4 b) {
  const float sqrMag = b.sqrMagnitude();
  if (sqrMag < Mathf::Epsilon) return zero();
  // The squared length in the divisor lets b have any nonzero scale; near-zero b has already
  // returned zero.
  return b * (Dot(a, b) / sqrMag);
}

std::ostream& operator<<(std::ostream& os, Vector4 v) {
  return os << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
}

}  // namespace engine
