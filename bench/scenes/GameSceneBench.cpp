// The game scene's build at a level change, as every reload runs it: the old scene goes and the
// scene recipe builds every feature's objects, templates and visuals. The first build (content read
// and parsed once per process) is not timed. Run with repetitions and read the median.
#include <benchmark/benchmark.h>

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/scenes/GameScene.h"

namespace {

void BM_GameSceneBuild(benchmark::State& state) {
  engine::Log::SetSink([](engine::LogSeverity, std::string_view) {});
  {
    engine::Engine engine;
    engine::PlayerPrefs::SetInt("merge_tutorial_completed", 1);
    engine::SceneManager::RegisterScene(1, "Game", quiver::BuildGameScene);
    engine::SceneManager::LoadScene(1);
    engine.StepFrames(10);
    for (auto _ : state) {
      engine::SceneManager::LoadScene(1);  // outside a frame: at once
      state.PauseTiming();
      engine.Tick();  // the level object's own start, not part of the build
      state.ResumeTiming();
    }
  }
  engine::Log::SetSink({});
}
BENCHMARK(BM_GameSceneBuild)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
