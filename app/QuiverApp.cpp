#include "app/QuiverApp.h"

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Autoplay.h"
#include "app/LevelWatch.h"
#include "app/FrameStats.h"
#include "app/PlayReport.h"
#include "clients/androidbridge/LocalOrmAnalyticsPlugin.h"
#include "clients/androidbridge/OrmAnalyticsPlugin.h"
#include "app/PlayView.h"
#include "clients/consent/LocalConsentClient.h"
#include "clients/outbox/Outbox.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ProfileDirectory.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "sdk/modules/SdkModules.h"
#include "sdk/core/Brisvane.h"
#include "game/common/GameStates.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/LoadingScene.h"

namespace quiver {
namespace {

constexpr const char* kPrefsFile = "prefs.sqlite";

// Routes engine log lines into the run's report, so one stream tells the story in order. Errors
// go to standard error, quiet or not.
void RouteLogInto(PlayReport& report, bool verbose) {
  // The game's debug lines (chatter a developer reads) only with --verbose.
  engine::Log::SetMinimum(verbose ? engine::LogSeverity::Debug : engine::LogSeverity::Info);
  engine::Log::SetSink([&report](engine::LogSeverity severity, std::string_view text) {
    if (severity >= engine::LogSeverity::Error)
      report.Error(std::string(engine::ToString(severity)) + ": " + std::string(text));
    else if (severity >= engine::LogSeverity::Warning)
      report.Line(std::string(engine::ToString(severity)) + ": " + std::string(text));
    else
      report.Line(text);
  });
}

// The SDK's one-shot start-up events, printed as they happen (for as long as `keep` holds them).
void ReportSdkStartup(PlayReport& report, std::vector<engine::Connection>& keep) {
  using brisvane::Brisvane;
  keep.push_back(Brisvane::OnInitializationStarted.Add([&report] { report.Line("SDK: start-up begun"); }));
  auto shown = std::make_shared<float>(-1.f);
  keep.push_back(Brisvane::InitializationProgress.Add([&report, shown](float progress) {
    // Said once per value: the SDK reports its last step more than once.
    if (progress == *shown) return;
    *shown = progress;
    char text[48];
    std::snprintf(text, sizeof text, "SDK: progress %.2f", static_cast<double>(progress));
    report.Line(text);
  }));
  keep.push_back(Brisvane::ModuleInitialized.Add([&report](brisvane::ModuleType module) {
    report.Line(std::string("SDK: module ") + brisvane::ToString(module) + " initialised");
  }));
  keep.push_back(Brisvane::OnInitialized.Add([&report] { report.Line("SDK: initialised"); }));
}

// Builds a scene; a builder that throws is remembered, so the run can end with kExitNoScene (the
// scene manager logs and carries on).
template <class Build>
void Building(const char* scene, std::string& failedScene, Build&& build) {
  try {
    build();
  } catch (const std::exception&) {
    if (failedScene.empty()) failedScene = scene;
    throw;
  }
}

// The total coins as stored (the in-level ones are added when a level is left).
int64_t TotalCoins() { return engine::PlayerPrefs::GetInt("CurrentPrecise_totalCoin", 0); }

struct RunTally {
  std::string stuck;
  engine::Ref<LevelWatch> watch;
};

void RegisterScenes(PlayReport& report, std::string& failedScene, const PlayOptions& options, RunTally& tally,
                    std::vector<engine::Connection>& keep) {
  // The first scene holds the SDK's bootstrap object, which starts the SDK.
  engine::SceneManager::RegisterScene(0, "Loading", [&report, &failedScene, &options, &tally](engine::Scene& scene) {
    Building("Loading", failedScene, [&] { BuildLoadingScene(scene); });
    // Kept across scene loads: what the levels came to, and the player when the autoplay plays.
    engine::GameObject* run = engine::GameObject::Create("Run");
    engine::Object::DontDestroyOnLoad(run);
    auto* watch = run->AddComponent<LevelWatch>();
    watch->levelTimeLimit = options.levelSeconds;
    watch->report = [&report](const std::string& text) { report.Line(text); };
    watch->onLevelEnded = [&report](const LevelWatch::LevelRecord& record) { report.Summary(LevelWatch::Line(record)); };
    watch->onStuck = [&tally](const std::string& reason) { tally.stuck = reason; };
    tally.watch = engine::Ref<LevelWatch>(watch);
    if (!options.autoplay.value_or(!options.window)) return;
    auto* autoplay = run->AddComponent<Autoplay>();
    autoplay->Seed(options.seed);
    autoplay->report = [&report](const std::string& text) { report.Line(text); };
  });
  engine::SceneManager::RegisterScene(1, "Game", [&failedScene](engine::Scene& scene) {
    Building("Game", failedScene, [&] { BuildGameScene(scene); });
  });
  keep.push_back(engine::SceneManager::sceneLoaded().Add([&report](engine::Scene* scene) {
    report.Line("scene loaded: " + scene->name() + " (index " + std::to_string(scene->buildIndex()) + ")");
  }));
}

// What the game was doing in a frame, for --frame-stats.
struct PhaseWatch {
  bool sdkStarting = false;
  bool sceneBuilt = false;  // the game scene was built in this frame
  std::vector<engine::Connection> keep;

  void Watch() {
    keep.push_back(brisvane::Brisvane::OnInitializationStarted.Add([this] { sdkStarting = true; }));
    keep.push_back(engine::SceneManager::sceneLoaded().Add([this](engine::Scene* scene) {
      if (scene->buildIndex() == 1) sceneBuilt = true;
    }));
  }
  FrameStats::Phase Take() {
    using Phase = FrameStats::Phase;
    if (std::exchange(sceneBuilt, false)) return Phase::SceneBuild;
    if (!brisvane::Brisvane::IsInitialized()) return sdkStarting ? Phase::SdkStartup : Phase::Loading;
    const GameStates* states = GameStates::I();
    if (!states) return Phase::Loading;
    return FrameStats::OfGameState(states->CurrentState);
  }
};

}  // namespace

int Play(const PlayOptions& options) {
  PlayReport report;
  report.SetQuiet(options.quiet);
  const auto profile = engine::ProfileDirectory::Resolve(options.profileDir);
  // The store outlives the engine, so what the run changed can still be saved after it.
  auto store = engine::PreferenceStore::OpenFile(profile / kPrefsFile);
  // What the outside services would have been sent, one file per service.
  clients::Outbox::SetDirectory(profile / "outbox");
  engine::Random::Default().InitState(options.seed);

  // The window or off-screen buffer, when asked for, made before the engine and kept past it.
  std::unique_ptr<PlayView> view;
  if (options.window || options.screenshots) {
    std::string error;
    view = PlayView::Open({options.window, options.screenshots, options.screenshotEvery, options.screenWidth,
                           options.screenHeight, options.safeTop, options.safeBottom},
                          error);
    if (!view) {
      std::fprintf(stderr, "quiver: %s; exiting with status %d\n", error.c_str(), kExitNoView);
      return kExitNoView;
    }
  }

  int result = 0;
  std::string failedScene;
  // Declared before the engine: the autoplay's callbacks point at it until the engine ends.
  RunTally tally;
  {
    // A window plays in real time; everything else on the virtual clock.
    engine::Engine engine(options.window ? std::unique_ptr<engine::Clock>(std::make_unique<engine::SteadyClock>())
                                         : std::make_unique<engine::VirtualClock>());
    if (view) view->Attach();
    engine::PlayerPrefs::Use(store.get());
    RouteLogInto(report, options.verbose);
    engine.AddHook(engine::FramePhase::FrameEnd, [] { engine::PlayerPrefs::Commit(); });
    report.Line(std::string("engine started (") +
                (options.window ? "real time" : "virtual clock, 60 frames per second") + "), profile " +
                profile.string() + ", seed " + std::to_string(options.seed));
    // The consent library answers as the player and the region given; set before the SDK asks.
    auto consent = std::make_shared<clients::LocalConsentClient>();
    consent->inConsentRegion = options.consentApplies;
    if (options.consentChoice == "accept") consent->autoAnswer = true;
    else if (options.consentChoice == "decline") consent->autoAnswer = false;
    else consent->closeWithoutChoice = true;
    clients::ConsentClient::Use(consent);
    report.Line(std::string("consent ") + (options.consentApplies ? "applies" : "does not apply") + "; the player's choice: " +
                options.consentChoice);
    // While the application loads: every SDK module adds its installer, in the SDK's order.
    brisvane::Brisvane::ConfigureModules(brisvane::SdkModules());
    std::vector<engine::Connection> subscriptions;  // the report's, for the run
    ReportSdkStartup(report, subscriptions);
    RegisterScenes(report, failedScene, options, tally, subscriptions);
    FrameStats frameStats;
    PhaseWatch phaseWatch;  // also names the phase of the slowest frame
    phaseWatch.Watch();
    engine::SceneManager::LoadScene(0);
    // With --levels the run ends once that many levels were won and left (their reload began),
    // so what they earned is stored, however many attempts that took; --frames then bounds it only
    // when given.
    const bool byLevels = options.levels > 0;
    // A window runs until it is closed unless the frames are given.
    const long long frameLimit =
        (byLevels || options.window) && !options.framesGiven ? std::numeric_limits<long long>::max() : options.frames;
    using Clock = std::chrono::steady_clock;
    const auto wallStart = Clock::now();
    double slowest = 0.0;
    long long slowestFrame = 0;
    FrameStats::Phase slowestPhase = FrameStats::Phase::Loading;
    // On a terminal a quiet run shows how far it is on one line, redrawn twice a second.
    const bool progress = options.quiet && isatty(fileno(stdout));
    auto nextProgress = wallStart;
    auto won = [&tally] { return tally.watch ? tally.watch->LevelsWon() : 0; };
    for (long long frame = 0; frame < frameLimit; ++frame) {
      if (view && !view->BeforeFrame()) break;
      const auto t0 = Clock::now();
      const double cpu0 = options.frameStats ? FrameStats::ThreadCpuMicros() : 0.0;
      engine.Tick();
      const FrameStats::Phase phase = phaseWatch.Take();
      if (options.frameStats) frameStats.Add(phase, FrameStats::ThreadCpuMicros() - cpu0, engine::Time::frameCount());
      const auto t1 = Clock::now();
      const double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
      if (ms > slowest) {
        slowest = ms;
        slowestFrame = engine::Time::frameCount();
        slowestPhase = phase;
      }
      if (view) view->AfterFrame();
      if (progress && t1 >= nextProgress) {
        nextProgress = t1 + std::chrono::milliseconds(500);
        char text[96];
        std::snprintf(text, sizeof text, "levels %d of %d, %.0f s", won(), options.levels,
                      std::chrono::duration<double>(t1 - wallStart).count());
        report.Progress(byLevels ? text : "");
      }
      if (!tally.stuck.empty() || !failedScene.empty()) break;
      if (byLevels && won() >= options.levels) break;
    }
    report.Progress("");
    if (tally.watch) tally.watch->Finish();
    const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
    if (const LevelWatch* watch = tally.watch.get(); watch && watch->Attempts() > 0) {
      char summary[320];
      std::snprintf(summary, sizeof summary,
                    "levels won %d, lost %d; attempts %d; coins %lld; wall time %.2f s; slowest frame %lld (%.2f ms, %s)",
                    watch->LevelsWon(), watch->LevelsLost(), watch->Attempts(), static_cast<long long>(TotalCoins()), wall,
                    slowestFrame, slowest, FrameStats::Name(slowestPhase));
      report.Summary(summary);
      for (const std::string& line : watch->table().Lines()) report.Summary(line);
    }
    for (const std::string& line : frameStats.Lines()) report.Summary(line);
    report.Summary("ran " + std::to_string(engine::Time::frameCount()) + " frames, " +
                std::to_string(engine.world().ObjectCount()) + " objects alive, SDK " +
                (brisvane::Brisvane::IsInitialized() ? "initialised" : "not initialised"));
    if (!brisvane::Brisvane::IsInitialized()) result = kExitFailed;
    if (!tally.stuck.empty()) {
      report.Error(tally.stuck + "; exiting with status " + std::to_string(kExitStuck));
      result = kExitStuck;
    }
    if (view && options.screenshots) {
      report.Summary("screenshots written " + std::to_string(view->screenshotsWritten()) + " to " + options.screenshots->string());
      if (view->screenshotsFailed() > 0) result = kExitNoView;
    }
    if (!failedScene.empty()) {
      report.Error("the " + failedScene + " scene could not be built; exiting with status " + std::to_string(kExitNoScene));
      result = kExitNoScene;
    }
    // The application quits: the analytics plugin that batches sends its last batch.
    if (auto orm = clients::OrmAnalyticsPlugin::Local()) orm->OnApplicationQuit();
    brisvane::Brisvane::Reset();
  }
  engine::Log::SetSink({});
  clients::Outbox::SetDirectory({});
  // What the run changed and could not write is lost with the process: say so and fail.
  if (!store->Save()) {
    std::fprintf(stderr, "quiver: %d changed values were not saved to '%s'; exiting with status %d\n",
                 store->UnsavedCount(), store->Path().string().c_str(), kExitUnsaved);
    result = kExitUnsaved;
  }
  return result;
}

int PrintPrefs(const std::optional<std::filesystem::path>& profileDir) {
  // Shows the store as it is: no folder or store is created, nothing repaired or moved.
  const auto dir = engine::ProfileDirectory::Locate(profileDir);
  const auto file = dir / kPrefsFile;
  std::error_code ec;
  // A profile that cannot hold a store is a failure, not an empty profile.
  const auto dirStatus = std::filesystem::status(dir, ec);
  if (ec && ec != std::errc::no_such_file_or_directory) {
    std::fprintf(stderr, "quiver prefs: the profile '%s' cannot hold a store: %s\n", dir.string().c_str(),
                 ec.message().c_str());
    return kExitFailed;
  }
  if (std::filesystem::exists(dirStatus) && !std::filesystem::is_directory(dirStatus)) {
    std::fprintf(stderr, "quiver prefs: the profile '%s' cannot hold a store: it is not a folder\n", dir.string().c_str());
    return kExitFailed;
  }
  const auto fileStatus = std::filesystem::symlink_status(file, ec);
  if (ec && ec != std::errc::no_such_file_or_directory) {
    std::fprintf(stderr, "quiver prefs: cannot look for the store '%s': %s\n", file.string().c_str(), ec.message().c_str());
    return kExitFailed;
  }
  if (!std::filesystem::exists(fileStatus)) {
    std::printf("no preferences stored: there is no store '%s' yet\n", file.string().c_str());
    return kExitOk;
  }
  std::string error;
  auto store = engine::PreferenceStore::OpenReadOnly(file, error);
  if (!store) {
    std::fprintf(stderr, "quiver prefs: %s\n", error.c_str());
    return kExitFailed;
  }
  std::printf("preferences in %s\n", store->Path().string().c_str());
  for (const auto& [key, value] : store->Entries()) std::printf("  %s = %s\n", key.c_str(), value.c_str());
  return kExitOk;
}

}  // namespace quiver
