// The cost of a played frame of the game scene at 540 x 960 (the merge board after its first
// second): the frame recorded only (the game's own work, the reference), the same frame drawn
// through the off-screen rasteriser, and the draw alone. CPU time is this thread's work (the game
// and the draw's submission); real time adds the rasteriser's threads.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/gpu/GpuContext.h"
#include "engine/gpu/SceneRenderer.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiDrawList.h"
#include "game/scenes/GameScene.h"

namespace {

struct PlayedFrame {
  engine::Engine engine;
  std::shared_ptr<engine::GpuContext> context;
  std::shared_ptr<engine::SceneRenderer> renderer;

  explicit PlayedFrame(benchmark::State& state) {
    engine::Screen::SetResolution(540, 960);
    engine::PlayerPrefs::SetInt("merge_tutorial_completed", 1);
    engine::SceneManager::RegisterScene(1, "Game", quiver::BuildGameScene);
    engine::SceneManager::LoadScene(1);
    engine.StepFrames(60);
    std::string error;
    context = engine::GpuContext::OpenHeadless(540, 960, error);
    if (!context) {
      state.SkipWithError(error.c_str());
      return;
    }
    renderer = std::make_shared<engine::SceneRenderer>(context);
  }
};

void BM_PlayedFrameRecordedOnly(benchmark::State& state) {
  PlayedFrame f(state);
  for (auto _ : state) f.engine.Tick();
}
BENCHMARK(BM_PlayedFrameRecordedOnly)->Unit(benchmark::kMillisecond);

void BM_PlayedFrameDrawn(benchmark::State& state) {
  PlayedFrame f(state);
  if (!f.renderer) return;
  engine::RenderWorld::Current().SetBackend(f.renderer);
  for (auto _ : state) {
    f.engine.Tick();
    f.context->gl().Finish();
  }
  engine::RenderWorld::Current().SetBackend(nullptr);
}
BENCHMARK(BM_PlayedFrameDrawn)->Unit(benchmark::kMillisecond);

void BM_DrawOfAPlayedFrame(benchmark::State& state) {
  PlayedFrame f(state);
  if (!f.renderer) return;
  engine::UiDrawList ui;
  engine::UiPainter::Paint(ui);
  for (auto _ : state) {
    f.renderer->Draw(engine::RenderWorld::Current(), &ui, engine::UiPainter::Font());
    f.context->gl().Finish();
  }
  state.counters["mesh draws"] = f.renderer->stats().meshDraws;
}
BENCHMARK(BM_DrawOfAPlayedFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
