/*
 * Runs the SDK start-up frame by frame with fake analytics adapters in place. Start registers the
 * modules and installers and calls Initialize; Run ticks the engine and accepts the privacy window
 * until the SDK is initialized. Meanwhile the per-frame callback of the test lets a service report
 * its status, after which the installer hooks register their reporters and note it in the journal.
 * The device data come from a worker thread, which must be joined before the fixture takes the SDK
 * down.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "FakeAnalytics.h"
#include "clients/analytics/UserDataSource.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"
#include "sdk/analytics/AbstractAnalyticsGame.h"
#include "sdk/analytics/AbstractAnalyticsInstaller.h"
#include "sdk/analytics/AdapterContracts.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/analytics/CommonEvents.h"
#include "sdk/modules/SdkModules.h"
#include "sdk/privacypolicy/PrivacyPolicyController.h"
#include "engine/ui/UIInput.h"
#include "sdk/core/Brisvane.h"
#include "support/LogCapture.h"
#include "sdk/ormanalytics/OrmAnalyticsSettings.h"
#include "sdk/core/Settings.h"

namespace {

using analytics_testing::FakeAnalyticsService;
using brisvane::Brisvane;
using brisvane::InitializationStatus;

// What the adapters of the outside services look like to the kernel: a service type and an
// installer that registers per-service objects once the service has reported.
struct Journal {
  std::vector<std::string> hooks;
  std::vector<brisvane::VariantMap> profiles;
};
// Global because the SDK calls the installers and reporters, which have no path to the fixture.
// SetUp points it at the record of the running test, and the hooks dereference it unchecked, so it
// must be set before the start-up begins.
Journal* journal = nullptr;

// Is asked to initialize but leaves the answer open: the test sees pending and calls Report when
// it wants the start-up to go on.
class OrmLikeService final : public FakeAnalyticsService, public brisvane::IOrmAnalytics {
 public:
  OrmLikeService() {
    name = "OrmAnalytics";
    reportAtOnce = false;
  }
  int Priority() const override { return 10; }
  void Initialize(bool tracking) override {
    // The base call counts the initialization. Since reportAtOnce is off it reports nothing, so
    // the flag set below marks an answer that is still owed.
    FakeAnalyticsService::Initialize(tracking);
    // Reports a few frames later, as an outside client would.
    pending = true;
  }
  void ForceSendEvents() override {}
  void SetAbProperties(const std::string&, const std::map<std::string, std::string>&) override {}
  void RemoveAbProperties() override {}
  void SetAppsFlyerId(const std::string& id) override { appsFlyerIds.push_back(id); }
  void SetFirebaseId(const std::string& id) override { firebaseIds.push_back(id); }
  bool pending = false;
  std::vector<std::string> appsFlyerIds, firebaseIds;
};

// Never reports by itself, and no test calls Report on it, so only the timeout can end its
// initialization.
class SilentService final : public FakeAnalyticsService {
 public:
  SilentService() {
    name = "Silent";
    reportAtOnce = false;
  }
};

// With every 1 and a maximum of 1000, the low level numbers used here are not held back by the
// interval or the limit.
class Game final : public brisvane::AbstractAnalyticsGame {
 public:
  using AbstractAnalyticsGame::AbstractAnalyticsGame;

 protected:
  bool IsSendFailedLevelEventsEnabled() const override { return true; }
  std::string LevelStartEventName() const override { return "game_start_level"; }
  std::string LevelCompleteEventName() const override { return "game_complete_level"; }
  std::string LevelFailEventName() const override { return "game_fail_level"; }
  int NotifyEveryNEvent() const override { return 1; }
  int MaxNotifyLevel() const override { return 1000; }
};

// Keeps the two calls that the tests look at, the device profile and the notice that the SDK is
// ready, and ignores the others.
class User final : public brisvane::IAnalyticsUser {
 public:
  void SendUserInfo(const brisvane::IUserAnalyticsInfo*, const brisvane::VariantMap& data) override { journal->profiles.push_back(data); }
  void SendAppBackground() override {}
  void SendAppForeground() override {}
  void SendBrisvaneSdkInited(const brisvane::IBrisvaneInitInfo&) override { journal->hooks.push_back("sdk-inited"); }
  void SendCmpClosed(const brisvane::ICmpInfo&) override {}
  void SendTryShowUpdateCmp(int) override {}
};

// One installer for either fake service, chosen by the template argument. Each hook writes its
// name to the journal first, so the journal shows the order in which the hooks ran.
template <class Service>
class FakeInstaller final : public brisvane::AbstractAnalyticsInstaller<brisvane::OrmAnalyticsSettings, Service> {
  using Base = brisvane::AbstractAnalyticsInstaller<brisvane::OrmAnalyticsSettings, Service>;

 protected:
  const brisvane::OrmAnalyticsSettings* ServiceSettings() const override { return &settings_; }
  void InstallAnalyticsMediationAds(const std::shared_ptr<brisvane::IAnalyticsMediationAdsService>&) override {
    journal->hooks.push_back("mediation");
  }
  void InstallAnalyticsGame(const std::shared_ptr<brisvane::IAnalyticsGameService>& game) override {
    journal->hooks.push_back("game");
    // The base class depends on the template argument, so its accessor needs "this->". The bare
    // name Service would mean the type.
    game->AddAnalyticsGame(std::make_shared<Game>(game, this->Service()));
  }
  void InstallAnalyticsUser(const std::shared_ptr<brisvane::IAnalyticsUserService>& user) override {
    journal->hooks.push_back("user");
    user->AddAnalyticsUser(std::make_shared<User>());
  }
  void InstallRemotesAnalytics(const std::shared_ptr<brisvane::IRemoteConfigAnalyticsService>&) override {
    journal->hooks.push_back("remotes");
  }

 private:
  brisvane::OrmAnalyticsSettings settings_;
};

// Answers on a worker thread, as the native source does.
class ThreadedUserData final : public clients::UserDataSource {
 public:
  // Destroying a std::thread that is still joinable ends the process, so the destructor joins in
  // case nobody did before.
  ~ThreadedUserData() override { Join(); }
  void getAllData(std::shared_ptr<clients::UserDataProxy> proxy) override {
    // The proxy is captured by value, and the worker's share keeps it alive even if the caller
    // drops its own before the answers are in.
    worker = std::thread([proxy] {
      proxy->setDeviceInfo("Brand", "Maker", "34", false, true);
      // The 2400 turns up in the profile as cpu_frequency_max. The 0 is below the limit of 1, so
      // cpu_frequency_min is left out.
      proxy->setCpuInfo("Cpu", "", "Vendor", 2400, 0);
      proxy->setMemoryInfo(1, 2, 3, 4, 5);
      proxy->setMiscellaneous("Carrier", "Europe/Berlin", true);
      proxy->sendCompleted();
    });
  }
  bool isHeadphonesConnected() override { return true; }
  int64_t getRamFreeSize() override { return 5; }
  // Can be called repeatedly: after the first join the thread is no longer joinable. The frame
  // callback, TearDown and the destructor all rely on that.
  void Join() {
    if (worker.joinable()) worker.join();
  }
  std::thread worker;
};

class StartupWithAnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    journal = &record;
    Brisvane::Reset();
    engine::PlayerPrefs::DeleteAll();
    source = std::make_shared<ThreadedUserData>();
    clients::UserDataSource::Use(source);
  }
  void TearDown() override {
    // The worker must be finished before the SDK is reset, or it could still be calling the proxy
    // during the tear-down.
    source->Join();
    Brisvane::Reset();
    clients::UserDataSource::Use(nullptr);
    engine::PlayerPrefs::DeleteAll();
    // Cleared last, so that a hook running during the reset would still find a valid journal.
    journal = nullptr;
  }
  // All installers are added before Initialize. The optional extra one goes in ahead of the SDK
  // modules, the OrmLikeService one after them.
  void Start(std::shared_ptr<brisvane::IServiceInstaller> extra = nullptr) {
    if (extra) Brisvane::ServiceLocator().AddInstaller(extra);
    Brisvane::ConfigureModules(brisvane::SdkModules());
    Brisvane::ConfigureModules(brisvane::SdkModules());  // a second call configures nothing again
    Brisvane::ServiceLocator().AddInstaller(std::make_shared<FakeInstaller<OrmLikeService>>());
    Brisvane::Initialize();
  }
  // Ends when the SDK is initialized or the frames run out, so callers have to check IsInitialized
  // afterwards. Within a frame the engine ticks first, then the privacy window is accepted, and
  // the callback runs last.
  void Run(int frames, const std::function<void(int)>& each = {}) {
    for (int i = 0; i < frames && !Brisvane::IsInitialized(); ++i) {
      engine.Tick();
      // The player accepts the privacy window as soon as it is up.
      if (engine::Object::FindObjectOfType<brisvane::PrivacyPolicyController>())
        engine::UIInput::ClickByName(brisvane::PrivacyPolicyController::AcceptButtonName);
      if (each) each(i);
    }
  }

  Journal record;
  testing_support::LogCapture log;
  std::shared_ptr<ThreadedUserData> source;
  engine::Engine engine;
};

TEST_F(StartupWithAnalyticsTest, ServicesStartHooksRegisterAndLevelReportsFlow) {
  Start();
  std::shared_ptr<OrmLikeService> orm;
  Run(600, [&](int frame) {
    // Asked again in each frame until it yields the service, because the first frames may run
    // before there is one.
    if (!orm) orm = Brisvane::ServiceLocator().Resolve<OrmLikeService>();
    // The answer is held back until frame 6 at the earliest, so the start-up has to wait for it
    // across several frames. Clearing pending keeps the report to a single call.
    if (orm && orm->pending && frame > 5) {
      orm->pending = false;
      orm->Report(InitializationStatus::Success);
    }
    if (frame == 8) source->Join();  // let the worker finish; its answer comes through the queue
  });
  ASSERT_TRUE(Brisvane::IsInitialized());
  ASSERT_TRUE(orm);
  EXPECT_EQ(orm->initializeCalls, 1);
  // The four installer hooks run in this order, and "sdk-inited" can only follow, since it is sent
  // through the User object that the "user" hook registers.
  EXPECT_EQ(record.hooks, (std::vector<std::string>{"mediation", "game", "user", "remotes", "sdk-inited"}));
  EXPECT_TRUE(log.Contains("Brisvane:I: Analytics Module Initialization"));

  auto manager = Brisvane::ServiceLocator().Resolve<brisvane::IAnalyticsManager>();
  ASSERT_TRUE(manager);
  EXPECT_TRUE(manager->IsInitialized());
  EXPECT_EQ(manager->GetService<OrmLikeService>(), orm);
  auto* root = Brisvane::Instance().rootObject();
  ASSERT_TRUE(root);
  EXPECT_NE(root->transform()->Find("AnalyticsManager"), nullptr);

  // The device profile was asked just before the result and built on the main thread.
  engine.StepFrames(2);
  ASSERT_EQ(record.profiles.size(), 1u);
  const auto& profile = record.profiles[0];
  EXPECT_EQ(profile.Find("is_emulator")->AsBool(), true);
  EXPECT_EQ(profile.Find("cpu_name")->AsString(), "Cpu");
  // Numbers arrive as text: the integer 2400 as "2400" and the volume with two decimals as "1.00".
  EXPECT_EQ(profile.Find("cpu_frequency_max")->AsString(), "2400");
  EXPECT_FALSE(profile.Contains("cpu_frequency_min")) << "sent only when at least 1";
  EXPECT_FALSE(profile.Contains("cpu_info")) << "sent only when not empty";
  EXPECT_EQ(profile.Find("sdk_version")->AsString(), "2.13.0");
  EXPECT_EQ(profile.Find("volume_music_value")->AsString(), "1.00");
  EXPECT_EQ(profile.Find("conn_carrier")->AsString(), "Carrier");
  ASSERT_TRUE(profile.Contains("is_gdpr_zone")) << "the module list binds a consent manager";
  EXPECT_EQ(profile.Find("is_gdpr_zone")->AsInt(), 0) << "the local consent library is outside the consent region";
  // Iteration gives the keys in the order in which they were put in. They are not sorted, as
  // "model" comes before the cpu keys.
  std::vector<std::string> keys;
  for (const auto& [k, _] : profile) keys.push_back(k);
  EXPECT_EQ(keys.front(), "model");
  EXPECT_EQ(keys.back(), "volume_music_muted");

  // The game's calls reach the adapter's reporter through the facade.
  orm->sent.clear();
  // Three calls give two events. The start is sent, the first win is sent and stores level 1, and
  // the second win is not above the stored 1 and is dropped.
  brisvane::CommonEvents::NotifyLevelStart(1, "1");
  brisvane::CommonEvents::NotifyLevelCompleted(1, "1", true);
  brisvane::CommonEvents::NotifyLevelCompleted(1, "1", true);
  ASSERT_EQ(orm->sent.size(), 2u);
  EXPECT_EQ(orm->sent[0].name, "game_start_level");
  EXPECT_EQ(orm->sent[1].name, "game_complete_level");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrentNotifiedLevelCompleteKey", 0), 1);
}

TEST_F(StartupWithAnalyticsTest, ASilentServiceTimesOutAndTheStartUpGoesOn) {
  // Has to be set before Start, so that the start-up runs with the limit of one second.
  Brisvane::Settings().coreSettings.ServiceInitializationTimeout = 1.f;
  Start(std::make_shared<FakeInstaller<SilentService>>());
  Run(600, [&](int frame) {
    // This service answers as soon as it is asked, so SilentService is the only one left to run
    // into the timeout.
    if (auto orm = Brisvane::ServiceLocator().Resolve<OrmLikeService>(); orm && orm->pending) {
      orm->pending = false;
      orm->Report(InitializationStatus::Success);
    }
    if (frame == 2) source->Join();
  });
  ASSERT_TRUE(Brisvane::IsInitialized()) << "one silent service must not hold the SDK for ever";
  EXPECT_TRUE(log.Contains("Service SilentService initialized with status Failed: no report within 1.0 s"));
  auto manager = Brisvane::ServiceLocator().Resolve<brisvane::IAnalyticsManager>();
  // A service that failed to start is no longer handed out by the manager, while the one that
  // reported success stays available.
  EXPECT_FALSE(manager->GetService<SilentService>());
  EXPECT_TRUE(manager->GetService<OrmLikeService>());
}

// The game may call the facade before or without any start-up. HasKey is used because reading the
// value with a default of 0 could not tell an absent key from a stored 0.
TEST_F(StartupWithAnalyticsTest, WithoutAnalyticsTheFacadeDoesNothing) {
  brisvane::CommonEvents::NotifyLevelStart(1, "1");
  brisvane::CommonEvents::NotifyLevelCompleted(1, "1", true);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("CurrentNotifiedLevelCompleteKey"));
}

}  // namespace
