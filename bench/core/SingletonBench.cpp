// Finding a scene manager in a scene of 500 objects: the registry lookup of `T::I()` side by side
// with the walk over every object that `FindObjectOfType` does (the reference), for a manager that
// is there and for one that is absent (the walk then runs on every call).
#include <benchmark/benchmark.h>

#include "core/base/Singleton.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"

namespace {

class Present : public quiver::Singleton<Present> {};
class Absent : public quiver::Singleton<Absent> {};
class Filler : public engine::Behaviour {};

struct Scene {
  engine::Engine engine;
  Scene() {
    for (int i = 0; i < 500; ++i) engine::GameObject::Create("filler")->AddComponent<Filler>();
    engine::GameObject::Create("manager")->AddComponent<Present>();
  }
};

void BM_LookupPresentManager(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) benchmark::DoNotOptimize(Present::I());
}
BENCHMARK(BM_LookupPresentManager);

void BM_WalkForPresentManager(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) benchmark::DoNotOptimize(engine::Object::FindObjectOfType<Present>());
}
BENCHMARK(BM_WalkForPresentManager);

void BM_LookupAbsentManager(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) benchmark::DoNotOptimize(Absent::I());
}
BENCHMARK(BM_LookupAbsentManager);

void BM_WalkForAbsentManager(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) benchmark::DoNotOptimize(engine::Object::FindObjectOfType<Absent>());
}
BENCHMARK(BM_WalkForAbsentManager);

}  // namespace

BENCHMARK_MAIN();
