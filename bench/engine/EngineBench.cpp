// Frame costs of the engine core: many updating components, many waiting routines.
#include <benchmark/benchmark.h>

#include "engine/scene/Behaviour.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"

namespace {

// Each update writes the object's transform, so this frame time holds the cost of a rotation on
// top of the dispatch that Counter measures almost alone.
class Spinner : public engine::Behaviour {
 protected:
  void Update() override { transform()->Rotate(engine::Vector3(0.f, 1.f, 0.f)); }
};

// The least an update can do: the figure is the engine's dispatch cost.
class Counter : public engine::Behaviour {
 public:
  int count = 0;

 protected:
  void Update() override { ++count; }
};

class Host : public engine::Behaviour {};

void BM_FrameWith10000UpdatingComponents(benchmark::State& state) {
  engine::Engine engine;
  for (int i = 0; i < 10000; ++i) engine::GameObject::Create("spinner")->AddComponent<Spinner>();
  engine.Tick();  // Start
  for (auto _ : state) engine.Tick();
}
BENCHMARK(BM_FrameWith10000UpdatingComponents)->Unit(benchmark::kMicrosecond);

void BM_FrameWith10000CountingComponents(benchmark::State& state) {
  engine::Engine engine;
  for (int i = 0; i < 10000; ++i) engine::GameObject::Create("counter")->AddComponent<Counter>();
  // Runs outside the timed loop, so the work done once per component on its first frame stays out
  // of the figure.
  engine.Tick();
  for (auto _ : state) engine.Tick();
}
BENCHMARK(BM_FrameWith10000CountingComponents)->Unit(benchmark::kMicrosecond);

// Suspends again after every resumption and never finishes, so the number of waiting routines
// stays the same from the first iteration to the last.
engine::Routine WaitForever() {
  for (;;) co_await engine::NextFrame{};
}

void BM_Resume10000WaitingRoutines(benchmark::State& state) {
  engine::Engine engine;
  // One component without an Update owns all the routines, so walking the objects adds next to
  // nothing to the figure.
  Host* host = engine::GameObject::Create("host")->AddComponent<Host>();
  for (int i = 0; i < 10000; ++i) host->StartRoutine(WaitForever());
  for (auto _ : state) engine.Tick();
}
BENCHMARK(BM_Resume10000WaitingRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
