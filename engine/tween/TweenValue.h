#pragma once
// How a tween reads, adds and blends each kind of value. `change` is end - start; a value at eased
// progress e after k incremental loops is start + change * (e + k).
#include <cmath>
#include <type_traits>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

template <class T>
struct TweenValue;

// float, Vector2, Vector3, Vector4, Color: plain linear blends.
template <class T>
struct LinearTweenValue {
  static T Add(T a, T b) { return a + b; }
  static T Change(T from, T to) { return to - from; }
  static T At(T start, T change, float eased, int increments) {
    return start + change * (eased + static_cast<float>(increments));
  }
};

template <>
struct TweenValue<float> : LinearTweenValue<float> {
  static float Distance(float change) { return std::fabs(change); }
};
template <>
struct TweenValue<Vector2> : LinearTweenValue<Vector2> {
  static float Distance(Vector2 change) { return change.magnitude(); }
};
template <>
struct TweenValue<Vector3> : LinearTweenValue<Vector3> {
  static float Distance(Vector3 change) { return change.magnitude(); }
};
template <>
struct TweenValue<Vector4> : LinearTweenValue<Vector4> {
  static float Distance(Vector4 change) { return change.magnitude(); }
};
template <>
struct TweenValue<Color> : LinearTweenValue<Color> {
  static float Distance(Color change) { return change.ToVector4().magnitude(); }
};

// Whole numbers: blended as real numbers, rounded half to even.
template <>
struct TweenValue<int> {
  static int Add(int a, int b) { return a + b; }
  static int Change(int from, int to) { return to - from; }
  static int At(int start, int change, float eased, int increments) {
    const double v = static_cast<double>(start) + static_cast<double>(change) * (eased + increments);
    return Mathf::FloatToIntSaturating(static_cast<float>(std::nearbyint(v)));
  }
  static float Distance(int change) { return std::fabs(static_cast<float>(change)); }
};

// Rotations: a relative end value turns the start by it (start * end); the change is the shortest
// turn from start to end, run as an angle about a fixed axis so overshooting eases stay smooth.
template <>
struct TweenValue<Quaternion> {
  static Quaternion Add(Quaternion a, Quaternion b) { return Quaternion::Normalize(a * b); }
  static Quaternion Change(Quaternion from, Quaternion to) {
    Quaternion c = Quaternion::Normalize(Quaternion::Inverse(from) * to);
    if (c.w < 0.0f) c = {-c.x, -c.y, -c.z, -c.w};
    return c;
  }
  static Quaternion At(Quaternion start, Quaternion change, float eased, int increments) {
    float angle = 0.0f;
    Vector3 axis;
    change.ToAngleAxis(angle, axis);
    return Quaternion::Normalize(start * Quaternion::AngleAxis(angle * (eased + static_cast<float>(increments)), axis));
  }
  static float Distance(Quaternion change) { return Quaternion::Angle(Quaternion::identity(), change); }
};

template <class T>
concept Tweenable = requires { TweenValue<T>::Distance; };

}  // namespace engine
