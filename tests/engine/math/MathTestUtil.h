#pragma once
// Tolerant comparisons for float maths tests (the types' own == is already approximate but its
// failure messages do not say by how much).
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace math_test {

inline ::testing::AssertionResult Near(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-5f) {
  const float d = (actual - expected).magnitude();
  if (d <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " differs from " << expected << " by " << d;
}

// Same rotation: q and -q are the same rotation.
inline ::testing::AssertionResult SameRotation(engine::Quaternion actual, engine::Quaternion expected,
                                                float degrees = 1e-3f) {
  const float a = engine::Quaternion::Angle(actual, expected);
  if (a <= degrees) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " is " << a << " degrees from " << expected;
}

}  // namespace math_test
