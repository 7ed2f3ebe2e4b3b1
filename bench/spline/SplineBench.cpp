// Costs of the spline library: evaluating a sample, travelling by distance, projecting, and
// rebuilding the length table of a level-sized spline.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/math/Mathf.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/spline/SplineComputer.h"

namespace {

using namespace engine;

// A winding track of `count` points, 10 units apart, like a joined level.
SplineComputer* MakeTrack(Spline::Type type, int count) {
  std::vector<SplinePoint> points;
  // With 100 points the track runs from z = 0 to z = 990, swaying up to 4 units in x and 1 unit in
  // y.
  for (int i = 0; i < count; ++i) {
    SplinePoint p(Vector3(Mathf::Sin(i * 0.7f) * 4.f, Mathf::Sin(i * 0.3f), i * 10.f));
    // The two tangents lie 3 units before and behind the point on one line along z, so the curve
    // has no kink where two Bezier segments meet.
    p.tangent = p.position - Vector3(0, 0, 3);
    p.tangent2 = p.position + Vector3(0, 0, 3);
    points.push_back(p);
  }
  auto* s = GameObject::Create("track")->AddComponent<SplineComputer>();
  s->SetType(type);
  s->SetPoints(std::move(points));
  // Building here keeps this first rebuild out of the callers' timed loops.
  s->Rebuild();
  return s;
}

void BM_EvaluateSample(benchmark::State& state) {
  Engine engine;
  // The argument is the spline type cast to int by the registration below, so the same body runs
  // once per type.
  SplineComputer* s = MakeTrack(static_cast<Spline::Type>(state.range(0)), 100);
  SplineSample sample;
  double percent = 0.0;
  for (auto _ : state) {
    s->Evaluate(percent, sample);
    benchmark::DoNotOptimize(sample);
    percent += 0.000618;
    // Subtracting 1 keeps the remainder instead of restarting at 0. A pass takes about 1,618
    // steps, and the 1,619th lands at 1.000542 and becomes 0.000542, so the next pass samples
    // slightly different places.
    if (percent > 1.0) percent -= 1.0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EvaluateSample)
    ->Arg(static_cast<int>(Spline::Type::Bezier))
    ->Arg(static_cast<int>(Spline::Type::CatmullRom))
    ->Arg(static_cast<int>(Spline::Type::Linear));

void BM_EvaluatePosition(benchmark::State& state) {
  Engine engine;
  SplineComputer* s = MakeTrack(Spline::Type::CatmullRom, 100);
  double percent = 0.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(s->EvaluatePosition(percent));
    percent += 0.000618;
    if (percent > 1.0) percent -= 1.0;
  }
}
BENCHMARK(BM_EvaluatePosition);

void BM_TravelFrameStep(benchmark::State& state) {
  Engine engine;
  SplineComputer* s = MakeTrack(Spline::Type::CatmullRom, 100);
  double percent = 0.0;
  for (auto _ : state) {
    // Each step starts from the percent the last one returned, as a follower moving 0.1 units a
    // frame would. The points span 990 units in z, so one run over the track takes at least some
    // 9,900 steps.
    percent = s->Travel(percent, 0.1f);
    // Back to the start at the end of the track, where there is no distance left to travel.
    if (percent >= 1.0) percent = 0.0;
    benchmark::DoNotOptimize(percent);
  }
}
BENCHMARK(BM_TravelFrameStep);

void BM_Project(benchmark::State& state) {
  Engine engine;
  SplineComputer* s = MakeTrack(Spline::Type::CatmullRom, 100);
  float z = 0.f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(s->Project(Vector3(2.f, 0.f, z)));
    // Moves the query point along the whole track so that the search does not keep hitting one
    // segment. The last query is at z = 992.8, just past the final point, and the next one is at 0
    // again.
    z = z > 990.f ? 0.f : z + 7.3f;
  }
}
BENCHMARK(BM_Project)->Unit(benchmark::kMicrosecond);

void BM_Rebuild100Points(benchmark::State& state) {
  Engine engine;
  SplineComputer* s = MakeTrack(Spline::Type::CatmullRom, 100);
  for (auto _ : state) {
    // The timing covers one point edit and the rebuild after it. The size is the same each time,
    // so every pass works on equal data.
    s->SetPointSize(0, 1.f);
    s->Rebuild();
  }
}
BENCHMARK(BM_Rebuild100Points)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
