/*
 * Checks the geometry of SplineComputer and when it tells its users about changes. Most tests
 * build a small spline whose lengths and positions can be worked out by hand, then compare length,
 * evaluation, travel and projection with those numbers. Others edit points or transforms and run
 * frames: reads see an edit at once, while onRebuild and the followers wait for the next frame
 * unless Rebuild is called. The last tests feed in bad indices, too few points and non-finite
 * values, which must give bounded results.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "SplineTestUtil.h"
#include "engine/scene/Transform.h"
#include "support/LogCapture.h"

using namespace engine;
using namespace spline_test;

namespace {

class SplineComputerTest : public SplineFixture {};

// One spline type to run the straight-line checks on; name becomes the suffix of the test's name.
struct StraightCase {
  const char* name;
  Spline::Type type;
};

class StraightLength : public SplineFixture, public ::testing::WithParamInterface<StraightCase> {};

// On collinear points the three types must agree with plain distances, so one set of numbers
// serves them all.
TEST_P(StraightLength, EqualsTheDistanceBetweenItsEndsAndSplitsAtItsPoints) {
  // Uneven spacing: a percent is a share of segments, not of length.
  SplineComputer* s = MakeSpline(GetParam().type, Points({Vector3(0, 0, 0), Vector3(0, 0, 4), Vector3(0, 0, 10)}));
  EXPECT_NEAR(s->CalculateLength(), 10.f, 1e-4f);
  // With two segments, 0.5 is the middle point whatever the spacing: 4 units lie before it and 6
  // after.
  EXPECT_NEAR(s->CalculateLength(0.0, 0.5), 4.f, 1e-4f);
  EXPECT_NEAR(s->CalculateLength(1.0, 0.5), 6.f, 1e-4f) << "order of the bounds does not matter";
  EXPECT_TRUE(Near(s->EvaluatePosition(0.5), Vector3(0, 0, 4)));
  const SplineSample mid = s->Evaluate(0.75);
  EXPECT_TRUE(Near(mid.forward, Vector3::forward()));
  EXPECT_TRUE(Near(mid.up, Vector3::up()));
  EXPECT_TRUE(Near(mid.right(), Vector3::right()));
  // Travel is the inverse of the length query above: 4 units from the start lead back to percent
  // 0.5.
  EXPECT_NEAR(s->Travel(0.0, 4.f), 0.5, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Types, StraightLength,
                         ::testing::Values(StraightCase{"Linear", Spline::Type::Linear},
                                           StraightCase{"CatmullRom", Spline::Type::CatmullRom},
                                           StraightCase{"Bezier", Spline::Type::Bezier}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SplineComputerTest, ClosedSquareAddsTheClosingSideAndBreakRemovesIt) {
  SplineComputer* s = MakeSpline(Spline::Type::Linear, Points({{0, 0, 0}, {0, 0, 2}, {2, 0, 2}, {2, 0, 0}}));
  EXPECT_NEAR(s->CalculateLength(), 6.f, 1e-4f);
  s->Close();
  EXPECT_NEAR(s->CalculateLength(), 8.f, 1e-4f);
  EXPECT_TRUE(Near(s->EvaluatePosition(1.0), Vector3(0, 0, 0))) << "a closed spline ends where it began";
  // Closing adds a fourth segment, so point 2 sits at 2 / 4. On the open spline it would be 2 / 3.
  EXPECT_NEAR(s->GetPointPercent(2), 0.5, 1e-9);
  s->Break();
  EXPECT_NEAR(s->CalculateLength(), 6.f, 1e-4f);
}

TEST_F(SplineComputerTest, TravelOnACurveCoversTheAskedArcLength) {
  SplineComputer* s = MakeSpline(Spline::Type::Bezier, QuarterCircle(10.f));
  const float quarter = 10.f * Mathf::PI / 2.f;
  // The tolerance is loose because a cubic Bezier can only approximate a circle. The exact quarter
  // is about 15.708.
  EXPECT_NEAR(s->CalculateLength(), quarter, 0.01f);
  // Half the arc is at 45 degrees by symmetry.
  const double half = s->Travel(0.0, s->CalculateLength() / 2.f);
  // At 45 degrees both coordinates are 10 * cos(45), about 7.0711.
  EXPECT_TRUE(Near(s->EvaluatePosition(half), Vector3(7.0711f, 0, 7.0711f), 0.01f)) << s->EvaluatePosition(half);

  // A Catmull-Rom curve with uneven points changes speed along its parameter: every travelled
  // distance must match the dense arc length, in both directions.
  SplineComputer* wavy =
      MakeSpline(Spline::Type::CatmullRom, Points({{0, 0, 0}, {3, 0, 1}, {4, 2, 7}, {-2, 0, 9}, {0, 0, 20}}), "wavy");
  const float total = wavy->CalculateLength();
  // The tolerance is relative, one part in ten thousand of the total length.
  EXPECT_NEAR(total, DenseLength(*wavy, 0.0, 1.0), total * 1e-4f);
  for (float d : {0.37f, 2.5f, 7.f, 13.3f, 19.f}) {
    float moved = 0.f;
    const double p = wavy->Travel(0.0, d, Spline::Direction::Forward, &moved);
    EXPECT_NEAR(DenseLength(*wavy, 0.0, p), d, 0.02f) << "forward " << d;
    EXPECT_NEAR(moved, d, 1e-4f);
    const double back = wavy->Travel(1.0, d, Spline::Direction::Backward);
    // Going backward from the end, the distance covered is the arc between the result and 1.0, not
    // between 0 and the result.
    EXPECT_NEAR(DenseLength(*wavy, back, 1.0), d, 0.02f) << "backward " << d;
  }
  float moved = 0.f;
  EXPECT_EQ(wavy->Travel(0.9, 1000.f, Spline::Direction::Forward, &moved), 1.0) << "travel stops at the end";
  // When the spline runs out, moved holds the length that was left, not the 1000 asked for, so a
  // caller can work out the remainder.
  EXPECT_NEAR(moved, wavy->CalculateLength(0.9, 1.0), 1e-3f);
  // A negative distance travels against the given direction.
  EXPECT_NEAR(wavy->Travel(0.5, -2.f), wavy->Travel(0.5, 2.f, Spline::Direction::Backward), 1e-9);
}

TEST_F(SplineComputerTest, ProjectFindsTheNearestPointWithinTheRange) {
  SplineComputer* s = MakeSpline(Spline::Type::Bezier, QuarterCircle(10.f));
  // The target is outside the circle and above its plane, but its x and z are equal, so the
  // nearest point is the middle of the arc.
  const SplineSample onArc = s->Project(Vector3(20.f, 3.f, 20.f));
  EXPECT_TRUE(Near(onArc.position, Vector3(7.0711f, 0, 7.0711f), 0.02f)) << onArc.position;
  EXPECT_TRUE(Near(s->Evaluate(onArc.percent).position, onArc.position));

  SplineComputer* line = MakeLine(10.f);
  EXPECT_NEAR(line->Project(Vector3(5, 1, 6.5f)).percent, 0.65, 1e-4);
  // The nearest point of the whole line is at 0.9, outside the searched half, so the result is the
  // end of the range.
  EXPECT_NEAR(line->Project(Vector3(0, 0, 9), 0.0, 0.5).percent, 0.5, 1e-9) << "clamped into the range";
  EXPECT_EQ(line->Project(Vector3(0, 0, -5)).percent, 0.0);
}

TEST_F(SplineComputerTest, LocalPointsFollowTheTransformWorldPointsStay) {
  SplineComputer* local = MakeLine(10.f, "local");  // default space: Local
  SplineComputer* world = MakeLine(10.f, "world");
  world->SetSpace(SplineComputer::Space::World);
  for (SplineComputer* s : {local, world}) {
    s->transform()->SetPosition(Vector3(5, 0, 0));
    s->transform()->SetLocalScale(Vector3(2, 2, 2));
  }
  engine.Tick();  // the computers notice their transforms in Update
  // The local end (0, 0, 10) is doubled to z = 20 and then moved to x = 5. The stored local point
  // itself does not change.
  EXPECT_TRUE(Near(local->EvaluatePosition(1.0), Vector3(5, 0, 20)));
  EXPECT_NEAR(local->CalculateLength(), 20.f, 1e-3f);
  EXPECT_TRUE(Near(local->GetPointPosition(1, SplineComputer::Space::Local), Vector3(0, 0, 10)));
  EXPECT_TRUE(Near(world->EvaluatePosition(1.0), Vector3(0, 0, 10)));
  EXPECT_NEAR(world->CalculateLength(), 10.f, 1e-3f);

  // Writing world positions into a local spline stores them relative to its transform.
  local->SetPoints(Points({{5, 0, 0}, {5, 0, 4}}), SplineComputer::Space::World);
  // Going into local space takes off the position and then the scale: a world z of 4 becomes 2.
  EXPECT_TRUE(Near(local->GetPointPosition(1, SplineComputer::Space::Local), Vector3(0, 0, 2)));
  EXPECT_NEAR(local->CalculateLength(), 4.f, 1e-4f) << "reads are fresh before any rebuild";
}

TEST_F(SplineComputerTest, PointChangesRebuildUsersAndRaiseOnRebuildOncePerFrame) {
  SplineComputer* s = MakeLine(10.f);
  // The follower has speed 0, so any movement seen below comes from the spline's changes.
  SplineFollower* f = MakeFollower(s, 0.f);
  f->SetPercent(0.5);
  engine.Tick();
  int rebuilds = 0;
  auto connection1 = s->onRebuild.Add([&] { ++rebuilds; });
  // Two edits in one frame must be announced together, as a single rebuild.
  s->SetPointPosition(1, Vector3(0, 0, 20));
  s->SetPointSize(1, 3.f);
  EXPECT_EQ(rebuilds, 0) << "announced at the next Update";
  engine.Tick();
  EXPECT_EQ(rebuilds, 1);
  // The follower keeps its percent, not its distance: 0.5 was z = 5 on the old line and is z = 10
  // on the line of length 20.
  EXPECT_TRUE(Near(f->transform()->position(), Vector3(0, 0, 10))) << "the follower re-read its spline";
  EXPECT_NEAR(f->result().size, 2.f, 1e-5f);
  engine.Tick();
  EXPECT_EQ(rebuilds, 1) << "nothing changed";
  s->Rebuild();
  EXPECT_EQ(rebuilds, 2) << "Rebuild announces at once";

  Object::Destroy(f->gameObject());
  engine.Tick();
  s->SetPointPosition(1, Vector3(0, 0, 30));
  engine.Tick();  // a destroyed user is dropped, not called
  EXPECT_TRUE(s->GetSubscribers().empty());
}

// A local spline follows any change of its pose: its own, a parent's, a new parent; a still
// hierarchy costs no rebuild.
TEST_F(SplineComputerTest, LocalSplineRebuildsWhenItsHierarchyMovesAndOnlyThen) {
  SplineComputer* s = MakeLine(10.f);
  GameObject* parent = GameObject::Create("parent");
  GameObject* other = GameObject::Create("other");
  other->transform()->SetPosition(Vector3(0, 7, 0));
  s->transform()->SetParent(parent->transform());
  // This frame absorbs the reparenting done above, so the count starts from a settled hierarchy.
  engine.Tick();
  int rebuilds = 0;
  auto connection = s->onRebuild.Add([&] { ++rebuilds; });
  engine.Tick();
  engine.Tick();
  EXPECT_EQ(rebuilds, 0) << "nothing moved";

  parent->transform()->SetPosition(Vector3(3, 0, 0));
  engine.Tick();
  EXPECT_EQ(rebuilds, 1) << "a parent moved";
  EXPECT_TRUE(Near(s->EvaluatePosition(1.0), Vector3(3, 0, 10)));

  // The local pose is kept, so the spline jumps from under (3, 0, 0) to under (0, 7, 0) without
  // any change to its own local values.
  s->transform()->SetParent(other->transform(), false);
  engine.Tick();
  EXPECT_EQ(rebuilds, 2) << "a new parent";
  EXPECT_TRUE(Near(s->EvaluatePosition(1.0), Vector3(0, 7, 10)));

  other->transform()->SetLocalScale(Vector3(2, 2, 2));
  s->transform()->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  engine.Tick();
  EXPECT_EQ(rebuilds, 3) << "one rebuild for changes made in one frame";
  // The end (0, 0, 10) is turned to (10, 0, 0) by the spline's own rotation, doubled by the
  // parent's scale and raised by its y of 7.
  EXPECT_TRUE(Near(s->EvaluatePosition(1.0), Vector3(20, 7, 0), 1e-3f));
  engine.Tick();
  EXPECT_EQ(rebuilds, 3);
}

TEST_F(SplineComputerTest, BadIndicesAndDegenerateSplinesAreReportedNotFatal) {
  testing_support::LogCapture log;
  SplineComputer* s = MakeLine(10.f);
  // Writes outside the range are dropped with a log line and do not grow the spline. A read
  // outside it, as of point 7 below, gives a point at zero.
  s->SetPoint(5, SplinePoint(Vector3(1, 1, 1)));
  s->SetPointPosition(-1, Vector3(1, 1, 1));
  EXPECT_TRUE(log.Contains("point 5 out of 2 points"));
  EXPECT_EQ(s->pointCount(), 2);
  EXPECT_TRUE(Near(s->GetPoint(7).position, Vector3::zero()));
  // A rate below 1 is raised to 1 and reported.
  s->SetSampleRate(0);
  EXPECT_EQ(s->sampleRate(), 1);
  EXPECT_TRUE(log.Contains("sample rate 0"));

  SplineComputer* empty = MakeSpline(Spline::Type::CatmullRom, {}, "empty");
  empty->transform()->SetPosition(Vector3(1, 2, 3));
  // With no points, the transform's position stands in for the curve. The length is 0 and Travel
  // gives back the percent it was handed.
  EXPECT_TRUE(Near(empty->Evaluate(0.5).position, Vector3(1, 2, 3)));
  EXPECT_EQ(empty->CalculateLength(), 0.f);
  EXPECT_EQ(empty->Travel(0.2, 5.f), 0.2);
  SplineComputer* single = MakeSpline(Spline::Type::Bezier, Points({{4, 0, 0}}), "single");
  // A single point answers for any percent, and projection gives percent 0.
  EXPECT_TRUE(Near(single->Evaluate(0.3).position, Vector3(4, 0, 0)));
  EXPECT_EQ(single->Project(Vector3(9, 9, 9)).percent, 0.0);
  // Coincident points: no NaN direction.
  SplineComputer* stuck = MakeSpline(Spline::Type::Bezier, Points({{1, 1, 1}, {1, 1, 1}}), "stuck");
  // No direction can be derived from two equal points, yet the sample must still carry a unit
  // forward and a unit up at right angles to it.
  const SplineSample s0 = stuck->Evaluate(0.5);
  EXPECT_NEAR(s0.forward.magnitude(), 1.f, 1e-5f);
  EXPECT_NEAR(s0.up.magnitude(), 1.f, 1e-5f);
  EXPECT_NEAR(Vector3::Dot(s0.forward, s0.up), 0.f, 1e-5f);
}

// Content that slipped past its checks must not make the searches read outside the samples.
TEST_F(SplineComputerTest, NonFinitePointsKeepEverySearchInsideTheSpline) {
  const float huge = static_cast<float>(1e39);  // infinite as a float
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The bad value is an inner point, so the curve has non-finite data with finite points on both
  // sides of it.
  for (const Vector3& bad : {Vector3(0, 0, huge), Vector3(nan, 0, 0), Vector3(0, -huge, 0)}) {
    SplineComputer* s = MakeSpline(Spline::Type::CatmullRom, Points({{0, 0, 0}, {0, 0, 4}, bad, {0, 0, 12}}), "bad");
    for (float distance : {-1.f, 0.f, 3.f, 1e30f, huge, nan}) {
      const double percent = s->Travel(0.0, distance);
      // Written as two positive comparisons so that a NaN percent fails: any comparison with NaN
      // is false.
      EXPECT_TRUE(percent >= 0.0 && percent <= 1.0) << percent;
    }
    // The returned lengths are not checked, since they may have no meaning here; the call has to
    // come back, even for a NaN bound.
    for (double percent : {0.0, 0.5, 1.0, static_cast<double>(nan)}) s->CalculateLength(0.0, percent);
  }
}

}  // namespace
