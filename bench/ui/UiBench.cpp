// The UI's share of a frame: painting the game scene's canvases and world texts into the draw
// list. Kept layouts make a steady frame cheap; the reference beside it lays every label out again.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiDrawList.h"
#include "game/scenes/GameScene.h"

namespace {

// The game scene at its merge phase, as the application loads it.
struct GameSceneAtMerge {
  engine::Engine engine;
  GameSceneAtMerge() {
    engine::PlayerPrefs::SetInt("merge_tutorial_completed", 1);
    engine::SceneManager::RegisterScene(1, "Game", quiver::BuildGameScene);
    engine::SceneManager::LoadScene(1);
    engine.StepFrames(30);
  }
};

void BM_PaintGameSceneUi(benchmark::State& state) {
  GameSceneAtMerge scene;
  engine::UiDrawList list;
  engine::UiPainter::Paint(list);
  for (auto _ : state) {
    engine::UiPainter::Paint(list);
    benchmark::DoNotOptimize(list.screenVertices.data());
  }
  state.counters["screenVertices"] = static_cast<double>(list.screenVertices.size());
  state.counters["worldVertices"] = static_cast<double>(list.worldVertices.size());
}
BENCHMARK(BM_PaintGameSceneUi)->Unit(benchmark::kMicrosecond);

// The coin label changes every frame: one label laid out again per paint.
void BM_PaintGameSceneUiCoinsChanging(benchmark::State& state) {
  GameSceneAtMerge scene;
  engine::GameObject* coins = engine::World::Current().Find("CoinText");
  engine::Text* label = coins ? coins->GetComponent<engine::Text>() : nullptr;
  engine::UiDrawList list;
  int n = 1000;
  for (auto _ : state) {
    if (label) label->SetText(std::to_string(++n));
    engine::UiPainter::Paint(list);
    benchmark::DoNotOptimize(list.screenVertices.data());
  }
}
BENCHMARK(BM_PaintGameSceneUiCoinsChanging)->Unit(benchmark::kMicrosecond);

// Reference: every text of the scene laid out from scratch, as without kept layouts.
void BM_LayOutEveryTextOfTheScene(benchmark::State& state) {
  GameSceneAtMerge scene;
  std::vector<engine::TextLayoutInput> inputs;
  for (engine::Text* text : engine::Object::FindObjectsOfType<engine::Text>()) {
    engine::TextLayoutInput in;
    in.text = text->text();
    in.fontSize = text->fontSize();
    in.alignment = text->alignment();
    in.rect = engine::Rect(0, 0, 300, 100);
    inputs.push_back(in);
  }
  engine::GlyphAtlas& atlas = engine::GlyphAtlas::Shared();
  for (auto _ : state)
    for (const auto& in : inputs) benchmark::DoNotOptimize(engine::TextLayout::Build(in, atlas).quads.data());
  state.counters["texts"] = static_cast<double>(inputs.size());
}
BENCHMARK(BM_LayOutEveryTextOfTheScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
