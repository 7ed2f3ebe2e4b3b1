// 10,000 running tweens: one manager pass, and one whole engine frame around it.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

constexpr int kTweens = 10000;

// Endless yoyo moves of 10,000 transforms (they never finish, so every pass does full work).
void MakeTransformTweens() {
  // The targets and durations vary: seven durations from 1.0 to 1.6 seconds keep the tweens from
  // all turning round in the same pass. For example, i = 9 moves to x = 9 in 1.2 seconds.
  for (int i = 0; i < kTweens; ++i) {
    Transform* t = GameObject::Create("t")->transform();
    Tweens::Move(t, {static_cast<float>(i % 100), 1.f, 2.f}, 1.f + static_cast<float>(i % 7) * 0.1f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
  }
}

void BM_ManagerPass_TransformMoves(benchmark::State& state) {
  Engine engine;
  MakeTransformTweens();
  // Fetched after the engine is made and kept, so the lookup is not part of the timed loop.
  TweenManager* manager = TweenManager::Current();
  // Calls the manager directly with a fixed step of 1/60 second, so the work per pass does not
  // depend on the real time between iterations.
  for (auto _ : state) manager->Update(UpdateType::Normal, 1.f / 60.f, 1.f / 60.f);
  // Counts tweens, so the rate is per tween and not per pass.
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_ManagerPass_TransformMoves)->Unit(benchmark::kMicrosecond);

void BM_ManagerPass_FloatValues(benchmark::State& state) {
  Engine engine;
  // Sized once and not resized afterwards, because the tweens hold pointers to its elements and a
  // reallocation would leave them dangling.
  std::vector<float> values(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    float* v = &values[static_cast<size_t>(i)];
    // Both lambdas capture the pointer by value, since v itself is gone after this turn of the
    // loop while the tween lives on. The loop count of -1 keeps the tween running through all
    // passes.
    Tweens::To<float>([v] { return *v; }, [v](float x) { *v = x; }, 10.f, 1.f).SetLoops(-1, LoopType::Yoyo);
  }
  TweenManager* manager = TweenManager::Current();
  for (auto _ : state) manager->Update(UpdateType::Normal, 1.f / 60.f, 1.f / 60.f);
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_ManagerPass_FloatValues)->Unit(benchmark::kMicrosecond);

void BM_EngineFrame_TransformMoves(benchmark::State& state) {
  Engine engine;
  MakeTransformTweens();
  // Runs the same tweens as BM_ManagerPass_TransformMoves, so the gap between the two results
  // shows what the rest of a frame adds.
  for (auto _ : state) engine.Tick();
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_EngineFrame_TransformMoves)->Unit(benchmark::kMicrosecond);

// Making and finishing tweens: 10,000 short tweens created, run to their end and collected.
void BM_CreateRunAndCollect(benchmark::State& state) {
  Engine engine;
  std::vector<float> values(kTweens);
  TweenManager* manager = TweenManager::Current();
  for (auto _ : state) {
    for (int i = 0; i < kTweens; ++i) {
      float* v = &values[static_cast<size_t>(i)];
      // No loops are set here, so the tween ends after its 0.01 seconds.
      Tweens::To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.f, 0.01f);
    }
    // One step of 0.02 seconds is longer than the whole tween, so a single pass brings all 10,000
    // to their end before the next batch is made.
    manager->Update(UpdateType::Normal, 0.02f, 0.02f);
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_CreateRunAndCollect)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
