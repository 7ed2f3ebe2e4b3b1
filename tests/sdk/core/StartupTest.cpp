/*
 * Runs the SDK's start-up against fake modules and checks module order, progress values, events,
 * time-outs and log text. The fakes write their calls into the fixture's order vector, while
 * handlers gather progress and module events. Work moves on with the engine's frames, so a test
 * calls Brisvane::Initialize, ticks the engine, and then compares what was gathered. Modules and
 * handlers go in before Initialize, because a finished start-up refuses new modules and does not
 * replay its events.
 */
#include <gtest/gtest.h>

#include "SdkFixture.h"
#include "sdk/core/AbstractModuleInstaller.h"
#include "sdk/core/IModulesInitializer.h"
#include "sdk/core/InitObserver.h"
#include "engine/resources/Resources.h"
#include "sdk/core/Settings.h"

namespace {

using brisvane::Brisvane;
using brisvane::ModuleType;

// A module whose routine takes `frames` frames (never ends when negative).
template <ModuleType M>
class FakeModule final : public brisvane::AbstractModuleInstaller {
 public:
  // Passing true for alreadyDone makes the module look finished before start-up reaches it, which
  // selects the skip path. The vector is held by reference, so it has to outlive the calls made on
  // the module.
  FakeModule(std::vector<std::string>& order, int frames, bool alreadyDone = false) : order_(order), frames_(frames) {
    SetInitialized(alreadyDone);
  }
  ModuleType Module() const override { return M; }
  engine::Routine Initialize() override { return Run(this, frames_); }
  void PostInitialize() override { order_.push_back(std::string("post:") + ToString(M)); }

 protected:
  void InstallModule() override { order_.push_back(std::string("install:") + ToString(M)); }

 private:
  // The suspended routine keeps a plain pointer to the module between frames, so the module must
  // stay alive until the routine ends. With 0 frames it goes straight on to SetInitialized; with 3
  // it suspends three times first.
  static engine::Routine Run(FakeModule* self, int frames) {
    self->order_.push_back(std::string("init:") + ToString(M));
    if (frames < 0) {
      // The condition stays false, so SetInitialized below is not reached and the start-up can
      // move on only by its own time limit.
      co_await engine::WaitUntil{[] { return false; }};
    }
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
    self->SetInitialized(true);
  }
  std::vector<std::string>& order_;
  int frames_;
};

class StartupTest : public sdk_testing::SdkFixture {
 protected:
  std::vector<float> progress;
  std::vector<std::string> order;
  engine::Connection listening;

  void Listen() {
    listening = Brisvane::InitializationProgress.Add([this](float p) { progress.push_back(p); });
  }
  // Gives up after maxFrames ticks, so a stuck start-up ends in a failed check instead of a
  // hanging test run. It reports nothing itself; the caller has to check the result.
  void RunUntilInitialized(int maxFrames = 2000) {
    for (int i = 0; i < maxFrames && !Brisvane::IsInitialized(); ++i) engine.Tick();
  }
};

TEST_F(StartupTest, ProgressWithFourModulesAndOneAlreadyDone) {
  auto& locator = Brisvane::ServiceLocator();
  // Added out of order: they run by ModuleType.
  locator.AddInstaller(std::make_shared<FakeModule<ModuleType::Advertising>>(order, 2));
  locator.AddInstaller(std::make_shared<FakeModule<ModuleType::PrivacyPolicy>>(order, 1));
  locator.AddInstaller(std::make_shared<FakeModule<ModuleType::RemoteConfig>>(order, 0));
  locator.AddInstaller(std::make_shared<FakeModule<ModuleType::Analytics>>(order, 3));
  Listen();
  std::vector<ModuleType> modules;
  auto connection1 = Brisvane::ModuleInitialized.Add([&](ModuleType m) { modules.push_back(m); });
  int started = 0, initialized = 0;
  auto connection2 = Brisvane::OnInitializationStarted.Add([&] { ++started; });
  auto connection3 = Brisvane::OnInitialized.Add([&] {
    ++initialized;
    EXPECT_FLOAT_EQ(Brisvane::CurrentInitializationProgress(), 1.f);
  });

  Brisvane::Initialize();
  RunUntilInitialized();
  ASSERT_TRUE(Brisvane::IsInitialized());
  // The start reports 0.1 and the remaining 0.9 is shared by four modules, 0.225 each: 0.1 + 0.225
  // = 0.325, then 0.55, 0.775 and 1. Two more reports of 1 follow the last module.
  const std::vector<float> expected{0.1f, 0.325f, 0.55f, 0.775f, 1.f, 1.f, 1.f};
  ASSERT_EQ(progress.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(progress[i], expected[i], 1e-5f) << i;
  EXPECT_EQ(modules, (std::vector<ModuleType>{ModuleType::PrivacyPolicy, ModuleType::Analytics, ModuleType::RemoteConfig,
                                             ModuleType::Advertising}));
  EXPECT_EQ(started, 1);
  EXPECT_EQ(initialized, 1);
  EXPECT_TRUE(log.Contains("Brisvane:I: PrivacyPolicy Module Initialization"));
  EXPECT_TRUE(log.Contains("Brisvane:I: Start BrisvaneSDK initialization"));
  EXPECT_TRUE(log.Contains("BrisvaneSDK initialization time "));
  ASSERT_NE(Brisvane::Instance().rootObject(), nullptr);
  EXPECT_EQ(Brisvane::Instance().rootObject()->name(), "Brisvane");
  // Post-initialisation runs after every module, in module order.
  auto post = std::find(order.begin(), order.end(), "post:PrivacyPolicy");
  ASSERT_NE(post, order.end());
  // The search covers just the entries ahead of post:PrivacyPolicy, so getting its end back means
  // that post:Advertising did not come earlier.
  EXPECT_EQ(std::find(order.begin(), post, "post:Advertising"), post);
  EXPECT_EQ(std::count_if(order.begin(), order.end(), [](const std::string& s) { return s.rfind("init:", 0) == 0; }), 4);
}

TEST_F(StartupTest, AModuleAlreadyInitializedIsSkippedWithoutProgress) {
  auto& locator = Brisvane::ServiceLocator();
  locator.AddInstaller(std::make_shared<FakeModule<ModuleType::PrivacyPolicy>>(order, 1));
  locator.AddInstaller(std::make_shared<FakeModule<ModuleType::Analytics>>(order, 1, true));
  locator.AddInstaller(std::make_shared<FakeModule<ModuleType::RemoteConfig>>(order, 1));
  locator.AddInstaller(std::make_shared<FakeModule<ModuleType::Advertising>>(order, 1));
  Listen();
  Brisvane::Initialize();
  RunUntilInitialized();
  // The skipped module still counts in the division, so the step stays 0.9 / 4 = 0.225. The three
  // that run bring progress to 0.775, and the closing pair of 1 follows, which gives six values
  // instead of seven.
  const std::vector<float> expected{0.1f, 0.325f, 0.55f, 0.775f, 1.f, 1.f};
  ASSERT_EQ(progress.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(progress[i], expected[i], 1e-5f) << i;
  EXPECT_EQ(std::find(order.begin(), order.end(), "init:Analytics"), order.end());
}

TEST_F(StartupTest, OneShotEventsAndInvokeAfterInitialize) {
  Brisvane::Initialize();
  Brisvane::Initialize();  // while starting: the second routine only waits
  RunUntilInitialized();
  ASSERT_TRUE(Brisvane::IsInitialized());
  EXPECT_TRUE(log.Contains("Brisvane initialization has already begun"));
  int late = 0, after = 0;
  auto connection4 = Brisvane::OnInitialized.Add([&] { ++late; });
  // Unlike the handler just added to OnInitialized, this callback runs inside the call itself, so
  // it is checked before another frame passes.
  Brisvane::InvokeAfterInitialize([&] { ++after; });
  EXPECT_EQ(after, 1) << "runs at once after start-up";
  engine.StepFrames(3);
  Brisvane::Initialize();
  EXPECT_TRUE(log.Contains("Brisvane:W: Brisvane already initialized"));
  engine.StepFrames(3);
  EXPECT_EQ(late, 0) << "a handler added after the raise never runs";
}

TEST_F(StartupTest, InvokeAfterInitializeBeforeStartRunsOnceAtTheEnd) {
  int calls = 0;
  Brisvane::InvokeAfterInitialize([&] { ++calls; });
  Brisvane::Initialize();
  EXPECT_EQ(calls, 0);
  RunUntilInitialized();
  engine.StepFrames(2);
  EXPECT_EQ(calls, 1);
}

TEST_F(StartupTest, AModuleThatNeverEndsIsLeftBehindAfterItsTimeOut) {
  // Set before Initialize so that the limit holds for this start-up: 1.5 simulated seconds stay
  // inside it, and the frames after that pass it.
  Brisvane::Settings().coreSettings.ModuleInitializationTimeout = 2.f;
  auto& locator = Brisvane::ServiceLocator();
  locator.AddInstaller(std::make_shared<FakeModule<ModuleType::PrivacyPolicy>>(order, -1));
  locator.AddInstaller(std::make_shared<FakeModule<ModuleType::Analytics>>(order, 1));
  std::vector<ModuleType> modules;
  auto connection5 = Brisvane::ModuleInitialized.Add([&](ModuleType m) { modules.push_back(m); });
  Brisvane::Initialize();
  engine.Simulate(1.5);
  EXPECT_FALSE(Brisvane::IsInitialized());
  RunUntilInitialized(400);
  ASSERT_TRUE(Brisvane::IsInitialized()) << "the silent module must not hold the start-up for ever";
  EXPECT_TRUE(log.Contains("PrivacyPolicy Module Initialization did not end within 2.0 s; counted as failed"));
  EXPECT_EQ(modules, std::vector<ModuleType>{ModuleType::Analytics});
  EXPECT_FALSE(Brisvane::ModulesInitializer()->IsModuleInitialized(ModuleType::PrivacyPolicy));
  EXPECT_TRUE(Brisvane::ModulesInitializer()->IsModuleInitialized(ModuleType::Analytics));
}

TEST_F(StartupTest, ModulesInitializerRefusesDuplicatesAndLateAdds) {
  EXPECT_FALSE(Brisvane::ModulesInitializer()) << "its installer runs with the start-up pass";
  // Running the installers by hand makes the modules initializer available before any module
  // starts, while AddInitializer still accepts modules.
  Brisvane::ServiceLocator().ProcessInstallers();
  auto modules = Brisvane::ModulesInitializer();
  ASSERT_TRUE(modules);
  EXPECT_TRUE(modules->AddInitializer(std::make_shared<FakeModule<ModuleType::Analytics>>(order, 0)));
  EXPECT_FALSE(modules->AddInitializer(std::make_shared<FakeModule<ModuleType::Analytics>>(order, 0)));
  EXPECT_TRUE(log.Contains("Analytics initializer already added!"));
  EXPECT_FALSE(modules->AddInitializer(nullptr));
  EXPECT_FALSE(modules->IsModuleInitialized(ModuleType::RemoteConfig));
  Brisvane::Initialize();
  RunUntilInitialized();
  // Debug was not added earlier, so this refusal comes from the finished start-up and not from the
  // duplicate check.
  EXPECT_FALSE(modules->AddInitializer(std::make_shared<FakeModule<ModuleType::Debug>>(order, 0)));
  EXPECT_TRUE(log.Contains("Cannot add module initializer, when modules already initialized."));
}

TEST_F(StartupTest, MissingSettingsAssetGivesDefaults) {
  engine::Resources::SetContentRoot("/nonexistent-quiver-content");
  // Reset follows the change of content root, so that the next Settings call loads from the new
  // root instead of answering with values loaded before.
  brisvane::Settings::Reset();
  auto& settings = Brisvane::Settings();
  EXPECT_TRUE(settings.coreSettings.IsAnalyticsEnabled);
  EXPECT_FALSE(settings.advertisingSettings.has_value());
  EXPECT_GT(settings.coreSettings.ServiceInitializationTimeout, 0.f);
  // Puts the real content root back for later tests. The checks above are EXPECT, not ASSERT, so a
  // failed one does not skip this.
  engine::Resources::SetContentRoot(QUIVER_CONTENT_DIR);
  brisvane::Settings::Reset();
  EXPECT_TRUE(Brisvane::Settings().advertisingSettings.has_value()) << "the shipped asset has the section";
}

}  // namespace
