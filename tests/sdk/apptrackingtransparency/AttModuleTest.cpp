/*
 * Follows the platform's tracking answer through a whole SDK start-up. Local clients go in first,
 * the modules are configured, the engine ticks until the SDK is initialised, and then the
 * analytics settings, the advertising settings and the Facebook outbox are compared with the
 * expected answer. A second test leaves start-up out and runs the service's request routine twice
 * at the same time. The SDK, the client registrations, the preferences and the outbox are
 * process-wide, so the fixture resets or replaces them around each run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "clients/admediation/LocalAdMediationSdk.h"
#include "clients/facebook/FacebookClient.h"
#include "clients/outbox/Outbox.h"
#include "clients/prebid/LocalPrebidSdk.h"
#include "clients/trackingauthorization/LocalTrackingAuthorizationClient.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "sdk/adnetwork/AppLovinInstaller.h"
#include "sdk/advertising/BrisvaneAdvertising.h"
#include "sdk/advertising/MediationAdsSettings.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/analytics/AnalyticsModuleInstaller.h"
#include "sdk/apptrackingtransparency/AttModuleInstaller.h"
#include "sdk/apptrackingtransparency/AttService.h"
#include "sdk/core/Brisvane.h"
#include "sdk/core/CoreSettings.h"
#include "sdk/core/IRoutineRunner.h"
#include "sdk/core/ModuleEntry.h"
#include "sdk/core/Settings.h"
#include "sdk/facebook/FacebookInstaller.h"
#include "sdk/mediationads/AdvertisingConfiguration.h"
#include "support/LogCapture.h"

namespace {

using brisvane::Brisvane;
using brisvane::ModuleType;
using clients::TrackingAuthorizationStatus;

// The application's start-up with the tracking-authorisation, analytics (with the Facebook
// adapter) and advertising modules, on the local stand-ins; the privacy module is off.
class AttModuleTest : public ::testing::Test {
 protected:
  // The settings and the listener are set after the reset, so that they belong to the run about to
  // start.
  void SetUp() override {
    Brisvane::Reset();
    engine::PlayerPrefs::DeleteAll();
    clients::Outbox::Clear();
    // The typed pointer is kept next to the registration so that a test can choose the answer, its
    // delay and whether it comes at all, and can read the request count afterwards.
    tracking = std::make_shared<clients::LocalTrackingAuthorizationClient>();
    clients::TrackingAuthorizationClient::Use(tracking);
    facebook = std::make_shared<clients::LocalFacebookClient>();
    clients::FacebookClient::Use(facebook);
    clients::AdMediationSdk::Use(std::make_shared<clients::LocalAdMediationSdk>());
    clients::PrebidSdk::Use(std::make_shared<clients::LocalPrebidSdk>());
    Brisvane::Settings().coreSettings.IsPrivacyPolicyEnabled = false;
    // Records modules in the order they report. The lambda holds the fixture's address, so it must
    // not run once the fixture is gone.
    listening = Brisvane::ModuleInitialized.Add([this](ModuleType m) { modules.push_back(m); });
  }
  // The table test also calls this by hand before a new SetUp, so it has to leave the process
  // ready for another run. The SDK is reset while its clients are still registered; they are taken
  // away afterwards.
  void TearDown() override {
    Brisvane::Reset();
    brisvane::BrisvaneAdvertising::ResetStatics();
    clients::TrackingAuthorizationClient::Use(nullptr);
    clients::FacebookClient::Use(nullptr);
    clients::AdMediationSdk::Use(nullptr);
    clients::PrebidSdk::Use(nullptr);
    clients::Outbox::Clear();
  }
  // A failed ASSERT here leaves only this helper: the calling test goes on, with the failure
  // recorded.
  void StartUp() {
    static const brisvane::ModuleEntry entries[] = {
        {"apptrackingtransparency", &brisvane::AttConfiguration::Configure},
        {"analytics", &brisvane::AnalyticsConfiguration::Configure},
        {"advertising", &brisvane::AdvertisingConfiguration::Configure},
        {"adnetwork", &brisvane::AppLovinAdvertisingConfiguration::Configure},
        {"facebook", &brisvane::FacebookAnalyticsConfiguration::Configure},
    };
    Brisvane::ConfigureModules(entries);
    Brisvane::Initialize();
    // The limit of 3600 ticks makes a start-up that never completes fail the assertion below
    // instead of hanging the test run.
    for (int i = 0; i < 60 * 60 && !Brisvane::IsInitialized(); ++i) engine.Tick();
    ASSERT_TRUE(Brisvane::IsInitialized());
  }
  // The advertiser switches as the Facebook client wrote them to its outbox.
  static std::vector<std::string> AdvertiserFlags() {
    // Only lines containing "Advertiser" are kept, in outbox order, so other Facebook calls do not
    // upset the exact comparison in the test.
    std::vector<std::string> flags;
    for (const auto& line : clients::Outbox::Lines("facebook"))
      if (line.find("Advertiser") != std::string::npos) flags.push_back(line);
    return flags;
  }

  // Declared before the engine and therefore destroyed after it, so the capture is still there
  // while the engine is torn down.
  testing_support::LogCapture log;
  engine::Engine engine;
  std::shared_ptr<clients::LocalTrackingAuthorizationClient> tracking;
  std::shared_ptr<clients::LocalFacebookClient> facebook;
  std::vector<ModuleType> modules;
  // Declared after the vector its callback writes to, so it is destroyed first.
  engine::Connection listening;
};

// Tracking is on only when the module is on and an authorised answer arrives. The last two cases
// keep the setting at Authorized and still expect false, which shows that the setting alone is not
// enough.
TEST_F(AttModuleTest, ThePlayersAnswerReachesAnalyticsAdvertisingAndTheAdvertiserFlags) {
  struct Case {
    const char* name;
    bool moduleOn;
    TrackingAuthorizationStatus setting;
    bool platformAnswers;
    bool tracking;
  };
  const Case cases[] = {
      {"authorised", true, TrackingAuthorizationStatus::Authorized, true, true},
      {"denied", true, TrackingAuthorizationStatus::Denied, true, false},
      {"not determined", true, TrackingAuthorizationStatus::NotDetermined, true, false},
      {"the platform never answers", true, TrackingAuthorizationStatus::Authorized, false, false},
      {"the module switched off", false, TrackingAuthorizationStatus::Authorized, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework has already run SetUp once, so each case tears that down and builds its own.
    // Without this, outbox lines and the request count would add up from case to case. The client
    // is configured after SetUp because SetUp replaces it.
    TearDown();
    SetUp();
    Brisvane::Settings().coreSettings.IsAttEnabled = c.moduleOn;
    tracking->setting = c.setting;
    tracking->answers = c.platformAnswers;
    tracking->latencySeconds = 0.5f;
    StartUp();
    auto& locator = Brisvane::ServiceLocator();
    // With the module off, the platform is not asked and no service is bound, yet analytics and
    // advertising must still start, with tracking off.
    EXPECT_EQ(tracking->requests, c.moduleOn ? 1 : 0);
    EXPECT_EQ(locator.IsBound<brisvane::IAttService>(), c.moduleOn);
    auto analytics = locator.Resolve<brisvane::IAnalyticsManagerSettings>();
    ASSERT_TRUE(analytics);
    EXPECT_EQ(analytics->IsTrackingEnabled(), c.tracking);
    auto advertising = locator.Resolve<brisvane::IMediationAdsSettings>();
    ASSERT_TRUE(advertising);
    EXPECT_EQ(advertising->IsTrackingEnabled(), c.tracking);
    const std::string enabled = c.tracking ? "true" : "false";
    // The whole list is compared: exactly two lines, in this order. For "denied" both must end in
    // "enabled":false, so a refusal is passed on rather than left out.
    EXPECT_EQ(AdvertiserFlags(), (std::vector<std::string>{R"({"call":"SetAdvertiserTrackingEnabled","enabled":)" + enabled + "}",
                                                           R"({"call":"SetAdvertiserIDCollectionEnabled","enabled":)" + enabled + "}"}));
    if (c.moduleOn) {
      auto att = std::find(modules.begin(), modules.end(), ModuleType::Att);
      auto analyticsModule = std::find(modules.begin(), modules.end(), ModuleType::Analytics);
      EXPECT_LT(att, analyticsModule) << "analytics starts with the answer";
    }
    if (!c.platformAnswers) EXPECT_TRUE(log.Contains("[Att] Tracking authorization request failed: The operation has timed out."));
  }
}

// The answer takes one second. At 0.5 s both routines must still be waiting, and at 1.5 s both
// must be finished with a single request counted.
TEST_F(AttModuleTest, TheRequestRunsOnceAndASecondCallerWaitsForItsAnswer) {
  tracking->setting = TrackingAuthorizationStatus::Authorized;
  tracking->latencySeconds = 1.f;
  // Brings up the SDK without a start-up, so that its locator can supply the routine runner.
  Brisvane::Instance();
  auto service = std::make_shared<brisvane::AttService>();
  auto runner = Brisvane::ServiceLocator().Resolve<brisvane::IRoutineRunner>();
  ASSERT_TRUE(runner);
  // Both routines start before any time passes, so the second one meets a request that is still
  // pending.
  auto first = runner->Run(service->RequestAuthorization());
  auto second = runner->Run(service->RequestAuthorization());
  engine.Simulate(0.5f);
  EXPECT_TRUE(first.IsRunning());
  EXPECT_TRUE(second.IsRunning()) << "waits for the first request";
  engine.Simulate(1.f);
  EXPECT_FALSE(first.IsRunning());
  EXPECT_FALSE(second.IsRunning());
  EXPECT_EQ(tracking->requests, 1);
  EXPECT_TRUE(service->IsTrackingEnabled());
}

}  // namespace
