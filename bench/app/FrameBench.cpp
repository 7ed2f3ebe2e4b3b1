// A whole frame of the game in each phase of its first level, as `quiver play` runs it (the
// autoplay playing, the SDK up, a fresh profile): the game is played up to the phase untimed,
// then frames are timed one per iteration while the phase lasts. `in_phase` is the share of the
// timed frames that were still in it (a phase may end before the iterations do).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Autoplay.h"
#include "app/FrameStats.h"
#include "clients/outbox/Outbox.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/common/GameStates.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/LoadingScene.h"
#include "sdk/core/Brisvane.h"
#include "sdk/modules/SdkModules.h"

namespace {

using quiver::FrameStats;
using Phase = FrameStats::Phase;

// One played game on its own profile in a temporary folder.
class PlayedGame {
 public:
  PlayedGame() {
    dir_ = std::filesystem::temp_directory_path() / ("quiver-frame-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    store_ = engine::PreferenceStore::OpenFile(dir_ / "prefs.sqlite");
    clients::Outbox::SetDirectory(dir_ / "outbox");
    engine::Random::Default().InitState(1);
    engine::Log::SetSink([](engine::LogSeverity, std::string_view) {});  // the figures, not the story
    engine_ = std::make_unique<engine::Engine>();
    engine::PlayerPrefs::Use(store_.get());
    brisvane::Brisvane::ConfigureModules(brisvane::SdkModules());
    engine::SceneManager::RegisterScene(0, "Loading", [](engine::Scene& scene) {
      quiver::BuildLoadingScene(scene);
      engine::GameObject* player = engine::GameObject::Create("Autoplay");
      player->AddComponent<quiver::Autoplay>()->Seed(1);
      engine::Object::DontDestroyOnLoad(player);
    });
    engine::SceneManager::RegisterScene(1, "Game", [](engine::Scene& scene) { quiver::BuildGameScene(scene); });
    engine::SceneManager::LoadScene(0);
  }
  ~PlayedGame() {
    brisvane::Brisvane::Reset();
    engine_.reset();
    engine::Log::SetSink({});
    clients::Outbox::SetDirectory({});
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  void Tick() { engine_->Tick(); }
  bool In(Phase phase) const {
    if (!brisvane::Brisvane::IsInitialized()) return false;
    const quiver::GameStates* states = quiver::GameStates::I();
    return states && FrameStats::OfGameState(states->CurrentState) == phase;
  }
  // Plays until the phase has lasted `settle` frames; false if it never came.
  bool PlayInto(Phase phase, int settle) {
    int in = 0;
    for (int frame = 0; frame < 60 * 600; ++frame) {
      Tick();
      in = In(phase) ? in + 1 : 0;
      if (in >= settle) return true;
    }
    return false;
  }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<engine::PreferenceStore> store_;
  std::unique_ptr<engine::Engine> engine_;
};

void Frame(benchmark::State& state, Phase phase) {
  PlayedGame game;
  if (!game.PlayInto(phase, 30)) {
    state.SkipWithError("the phase never came");
    return;
  }
  long long in = 0, frames = 0;
  for (auto _ : state) {
    game.Tick();
    ++frames;
    in += game.In(phase);
  }
  state.counters["in_phase"] = frames ? double(in) / double(frames) : 0.0;
}

void BM_Frame_Merge(benchmark::State& state) { Frame(state, Phase::Merge); }
void BM_Frame_Run(benchmark::State& state) { Frame(state, Phase::Run); }
void BM_Frame_Shooting(benchmark::State& state) { Frame(state, Phase::Shooting); }
void BM_Frame_LevelEnd(benchmark::State& state) { Frame(state, Phase::LevelEnd); }
BENCHMARK(BM_Frame_Merge)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_Run)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_Shooting)->Iterations(60)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_LevelEnd)->Iterations(60)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
