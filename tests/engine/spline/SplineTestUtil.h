#pragma once
// Builders shared by the spline tests.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplineFollower.h"

namespace spline_test {

using namespace engine;

inline ::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  const float d = (actual - expected).magnitude();
  if (d <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " differs from " << expected << " by " << d;
}

inline std::vector<SplinePoint> Points(std::initializer_list<Vector3> positions) {
  std::vector<SplinePoint> out;
  for (Vector3 p : positions) out.emplace_back(p);
  return out;
}

// Quarter circle of radius r in the x-z plane from (r, 0, 0) to (0, 0, r), as one Bezier segment
// (handle length 0.5523 r keeps it within 0.03 % of the circle).
inline std::vector<SplinePoint> QuarterCircle(float r) {
  const float k = 0.55228475f * r;
  SplinePoint a(Vector3(r, 0.f, 0.f));
  a.tangent2 = Vector3(r, 0.f, k);
  a.tangent = Vector3(r, 0.f, -k);
  SplinePoint b(Vector3(0.f, 0.f, r));
  b.tangent = Vector3(k, 0.f, r);
  b.tangent2 = Vector3(-k, 0.f, r);
  return {a, b};
}

// Arc length between two percents by dense chords: the reference the table is checked against.
inline float DenseLength(const SplineComputer& s, double from, double to, int steps = 20000) {
  double total = 0.0;
  Vector3 prev = s.EvaluatePosition(from);
  for (int i = 1; i <= steps; ++i) {
    const Vector3 next = s.EvaluatePosition(from + (to - from) * i / steps);
    total += Vector3::Distance(prev, next);
    prev = next;
  }
  return static_cast<float>(total);
}

class SplineFixture : public ::testing::Test {
 protected:
  Engine engine;

  SplineComputer* MakeSpline(Spline::Type type, std::vector<SplinePoint> points, const char* name = "spline") {
    auto* s = GameObject::Create(name)->AddComponent<SplineComputer>();
    s->SetType(type);
    s->SetPoints(std::move(points));
    return s;
  }
  // A straight line along +z from 0 to `length`.
  SplineComputer* MakeLine(float length, const char* name = "line") {
    return MakeSpline(Spline::Type::Linear, Points({Vector3(0, 0, 0), Vector3(0, 0, length)}), name);
  }
  SplineFollower* MakeFollower(SplineComputer* spline, float speed) {
    auto* f = GameObject::Create("follower")->AddComponent<SplineFollower>();
    f->SetSpline(spline);
    f->SetFollowSpeed(speed);
    f->Restart(0.0);
    return f;
  }
};

}  // namespace spline_test
