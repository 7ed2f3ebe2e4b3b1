/*
 * Runs the remote configuration facade on top of the Firebase backend and a scripted local client,
 * from SDK start to fetched, cached or failed values. A test adjusts settings and client first,
 * calls Start, then ticks the engine until a status or an error arrives. Start configures the
 * analytics, remote configuration and Firebase modules and adds a recorder that notes what
 * analytics is told. The facade goes from Defaults to Remotes or Cached, and failures arrive
 * through its Error event. The results also feed the analytics filter and the A/B test data, so
 * those are checked along with the values.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "clients/remoteconfig/LocalRemoteConfigClient.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "sdk/analytics/AnalyticsFilter.h"
#include "sdk/analytics/AnalyticsModuleInstaller.h"
#include "sdk/analytics/RemoteConfigAnalyticsService.h"
#include "sdk/core/Brisvane.h"
#include "sdk/core/SingletonSettingsAsset.h"
#include "sdk/firebase.remoteconfig/FirebaseRemoteConfigConfiguration.h"
#include "sdk/firebase.remoteconfig/FirebaseRemoteConfigService.h"
#include "sdk/firebase.remoteconfig/FirebaseRemoteConfigSettings.h"
#include "sdk/remoteconfig/AbTestData.h"
#include "sdk/remoteconfig/IRemoteConfig.h"
#include "sdk/remoteconfig/RemoteConfigModuleInitializer.h"
#include "support/LogCapture.h"
#include "sdk/remoteconfig/RemoteConfigSettings.h"
#include "sdk/core/Settings.h"

namespace {

using brisvane::Brisvane;
using brisvane::RemoteConfigError;
using brisvane::RemoteConfigStatus;
using clients::LocalRemoteConfigClient;
using Outcome = LocalRemoteConfigClient::FetchScript::Outcome;

// What reaches the remote-configuration analytics.
class Recorder final : public brisvane::IRemoteConfigAnalytics {
 public:
  // Left empty so that calls holds only the request, response, error and update traffic.
  void SendFilterTestEvent(const std::string&) override {}
  void SendRemotesRequested(const std::string& s) override { calls.push_back("requested:" + s); }
  void SendRemotesResponse(const std::string& s, const brisvane::VariantMap&) override { calls.push_back("response:" + s); }
  void SendRemotesResponseError(const std::string& s, const std::string& e) override { calls.push_back("error:" + s + ":" + e); }
  // Notes the value of "speed" as text at the moment of the report, or nothing after the last
  // colon when the key is absent. This shows whether an update was reported before or after its
  // activation.
  void SendRemotesUpdate(const std::string& s, const brisvane::VariantMap& kv) override {
    calls.push_back("update:" + s + ":" + (kv.Find("speed") ? kv.Find("speed")->AsString() : ""));
  }
  // Flattens the properties to one string: Shop with group B from service FBS becomes
  // "FBS:Shop=B;". The map is ordered by key, so the text does not vary.
  void SetAbProperties(const std::string& a, const std::map<std::string, std::string>& p) override {
    std::string d;
    for (const auto& [k, v] : p) d += k + "=" + v + ";";
    ab.push_back(a + ":" + d);
  }
  std::vector<std::string> calls, ab;
};

// Registers the recorder once the analytics module has bound its fan-out service.
class RecorderInstaller final : public brisvane::IServiceInstaller {
 public:
  explicit RecorderInstaller(std::shared_ptr<Recorder> r) : recorder_(std::move(r)) {}
  brisvane::InstallerPriority Priority() const override { return brisvane::InstallerPriority::Service; }
  void Install(brisvane::ServiceLocator& locator) override {
    // When the analytics service is not bound, nothing is registered and the recorder stays empty.
    if (auto s = locator.Resolve<brisvane::IRemoteConfigAnalyticsService>()) s->AddAnalytics(recorder_);
  }

 private:
  std::shared_ptr<Recorder> recorder_;
};

class FirebaseRemoteConfigTest : public ::testing::Test {
 protected:
  using Settings = brisvane::SingletonSettingsAsset<brisvane::FirebaseRemoteConfigSettings>;

  void SetUp() override {
    Brisvane::Reset();
    brisvane::AnalyticsFilter::Reset();
    engine::PlayerPrefs::DeleteAll();
    // The client is a fixture member made once per test, so calling SetUp again keeps the same
    // object and its state.
    clients::RemoteConfigClient::Use(client);
    settings.ExpirationTimeInSeconds = 3600;
    settings.IsRuntimeUpdateSupported = false;
    // The values are chosen for edge cases: "2,5" has a decimal comma, test 8 has a name but no
    // group, and 4294967297 is 2 to the power of 32 plus 1, too large for a 32-bit integer.
    client->SetServerValues({{"speed", "2,5"}, {"AbTestName7", "Shop"}, {"AbTestGroup7", "B"}, {"AbTestName8", "Level"},
                             {"OrmEventsFilter", "{\"BlockedEvents\":[\"screen_show\"]}"}, {"big", "4294967297"}});
  }
  void TearDown() override {
    Brisvane::Reset();
    brisvane::AnalyticsFilter::Reset();
    clients::RemoteConfigClient::Use(nullptr);
    Settings::Set(std::nullopt);
    engine::PlayerPrefs::DeleteAll();
  }

  // The SDK with the analytics and the two remote-configuration modules, started.
  void Start() {
    // Settings are published here and not in SetUp, so a test can still change the member before
    // it calls Start.
    Settings::Set(settings);
    static const brisvane::ModuleEntry modules[] = {
        {"analytics", &brisvane::AnalyticsConfiguration::Configure},
        {"remoteconfig", &brisvane::RemoteConfigConfiguration::Configure},
        {"firebase.remoteconfig", &brisvane::FirebaseRemoteConfigConfiguration::Configure},
    };
    Brisvane::ConfigureModules(modules);
    // Added after the modules and before Initialize, so that it is installed in the same start as
    // they are.
    Brisvane::ServiceLocator().AddInstaller(std::make_shared<RecorderInstaller>(recorder));
    Brisvane::Initialize();
    for (int i = 0; i < 600 && !Brisvane::IsInitialized(); ++i) engine.Tick();
    // A failed ASSERT leaves only this function, not the test, so callers wrap Start in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_TRUE(Brisvane::IsInitialized());
    rc = Brisvane::ServiceLocator().Resolve<brisvane::IRemoteConfig>();
    ASSERT_TRUE(rc);
    // Subscribed after initialization, so errors holds only what is raised from here on.
    rc->Error.Add(std::weak_ptr<const void>(rc), [this](const RemoteConfigError& e) { errors.push_back(e); });
  }
  // Frames until the facade's status is `status` (bounded).
  bool RunUntilStatus(RemoteConfigStatus status, int frames = 600) {
    // The status is checked before each frame, so a status already reached costs no tick. The
    // second check in the return statement covers the last frame.
    for (int i = 0; i < frames && rc->Status() != status; ++i) engine.Tick();
    return rc->Status() == status;
  }
  std::shared_ptr<brisvane::FirebaseRemoteConfigService> Backend() {
    // The unchecked cast relies on the Firebase module having bound its own service to this
    // interface. Tests use it to read the backend without the facade's cache.
    return std::static_pointer_cast<brisvane::FirebaseRemoteConfigService>(Brisvane::ServiceLocator().Resolve<brisvane::IRemoteConfigService>());
  }

  testing_support::LogCapture log;
  engine::Engine engine;
  std::shared_ptr<LocalRemoteConfigClient> client = std::make_shared<LocalRemoteConfigClient>();
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
  brisvane::FirebaseRemoteConfigSettings settings;
  std::shared_ptr<brisvane::IRemoteConfig> rc;
  std::vector<RemoteConfigError> errors;
};

TEST_F(FirebaseRemoteConfigTest, AFreshFetchReportsRemotesAndDrivesFiltersAndAbTests) {
  ASSERT_NO_FATAL_FAILURE(Start());
  EXPECT_EQ(rc->Status(), RemoteConfigStatus::Defaults) << "the fetch is not waited for";
  EXPECT_TRUE(client->Defaults().contains("OrmEventsFilter")) << "the shipped defaults went to the library";
  EXPECT_EQ(client->CountCalls("FetchAsync(3600)"), 1u);
  ASSERT_TRUE(brisvane::AnalyticsFilter::OrmAnalyticsFilter());
  // The shipped defaults block 23 events. Once the fetched OrmEventsFilter is in force the list is
  // replaced, not extended, leaving just screen_show.
  EXPECT_EQ(brisvane::AnalyticsFilter::OrmAnalyticsFilter()->GetBlockedEvents().size(), 23u);

  ASSERT_TRUE(RunUntilStatus(RemoteConfigStatus::Remotes));
  EXPECT_TRUE(rc->IsFullyInitialized());
  EXPECT_EQ(rc->GetFloat("speed"), 2.5f);
  // The same text gives two answers: the facade yields 0 because 4294967297 does not fit an int,
  // while the backend keeps the low 32 bits, which are 1.
  EXPECT_EQ(rc->GetInt("big"), 0) << "the cache's parse refuses what does not fit";
  EXPECT_EQ(Backend()->GetInt("big"), 1) << "the backend cuts to the low 32 bits";
  auto orm = brisvane::AnalyticsFilter::OrmAnalyticsFilter();
  ASSERT_TRUE(orm);
  EXPECT_EQ(orm->GetBlockedEvents(), (std::vector<std::string>{"screen_show"}));

  auto ab = Brisvane::ServiceLocator().Resolve<brisvane::AbTestData>();
  ASSERT_TRUE(ab);
  // Names and groups are paired by the number at the end of their keys: AbTestName7 with
  // AbTestGroup7 gives Shop in group B.
  EXPECT_EQ(ab->ABTests, (std::vector<brisvane::ABTest>{{"Shop", "B"}})) << "id 8 has no group";
  EXPECT_EQ(recorder->ab, (std::vector<std::string>{"FBS:Shop=B;"}));
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"requested:FBS", "response:FBS"}));
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(log.Contains("[RemoteConfig] [Firebase] Fetch is completed"));
  EXPECT_TRUE(log.Contains("[RemoteConfig] [Firebase] Remote data loaded and ready for use. Last fetch time "));
}

TEST_F(FirebaseRemoteConfigTest, FetchTimesAreLoggedInLocalTime) {
  // A zone three hours east of UTC (POSIX writes the offset with the opposite sign).
  const char* saved = std::getenv("TZ");
  // Copied at once, because the pointer from getenv may no longer be valid after setenv changes
  // the variable.
  const std::string before = saved ? saved : "";
  setenv("TZ", "UTC-03", 1);
  // Makes the C library take up the new zone before any time is formatted.
  tzset();
  client->SeedEarlierRun({{"speed", "7"}}, 1000000000.0);  // 2001-09-09 01:46:40 UTC
  // The last fetch at 1000000000 plus this lifetime gives 2000000000, which is 2033-05-18 03:33:20
  // UTC and 06:33:20 in the test zone.
  settings.ExpirationTimeInSeconds = 1000000000;              // still within: answered from the cache
  Start();
  // The result is kept and asserted later, so that a failed check cannot leave the test before the
  // time zone is restored.
  const bool cached = RunUntilStatus(RemoteConfigStatus::Cached);
  // A variable that was absent is removed again instead of being left behind as an empty string.
  if (saved) setenv("TZ", before.c_str(), 1);
  else unsetenv("TZ");
  tzset();
  ASSERT_TRUE(cached);
  EXPECT_TRUE(log.Contains("2001-09-09 04:46:40")) << "the last fetch time, local";
  EXPECT_TRUE(log.Contains("Last fetch time 2001-09-09 04:46:40. Will expire at 2033-05-18 06:33:20"));
  EXPECT_FALSE(log.Contains("01:46:40")) << "never UTC";
}

TEST_F(FirebaseRemoteConfigTest, AFetchAnsweredFromTheLibraryCacheReportsCached) {
  // Ten minutes old is well within the 3600 seconds from SetUp, so the library answers from its
  // cache and the server's "2,5" is not seen.
  client->SeedEarlierRun({{"speed", "7"}, {"AbTestName1", "Shop"}, {"AbTestGroup1", "A"}}, client->LocalNow() - 600);
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_TRUE(RunUntilStatus(RemoteConfigStatus::Cached));
  EXPECT_EQ(rc->GetInt("speed"), 7);
  EXPECT_EQ(recorder->ab, (std::vector<std::string>{"FBS:Shop=A;"}));
}

// One row of the failure table: how the fetch ends, and the error type, exact log text and status
// expected for it. earlierRun decides whether older values exist to fall back on.
struct FailureCase {
  const char* name;
  bool earlierRun;
  Outcome outcome;
  RemoteConfigError::Type type;
  RemoteConfigStatus status;
  const char* log;
};

// Joins the fixture with a table row, so each row runs with its own SetUp and TearDown.
class FetchFailures : public FirebaseRemoteConfigTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FetchFailures, TheSdkKeepsServingAndReportsTheActualStatus) {
  const FailureCase& c = GetParam();
  // 90000 seconds is beyond the 3600-second lifetime, so the old values are expired and a real
  // fetch is tried, yet they remain available when it fails.
  if (c.earlierRun) client->SeedEarlierRun({{"speed", "9"}}, client->LocalNow() - 90000);
  LocalRemoteConfigClient::FetchScript script;
  script.outcome = c.outcome;
  client->QueueFetch(script);
  ASSERT_NO_FATAL_FAILURE(Start());
  // Waits for the error and not for a status, since with no earlier run the status stays Defaults
  // and would show no change.
  for (int i = 0; i < 600 && errors.empty(); ++i) engine.Tick();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].ErrorType, c.type);
  EXPECT_EQ(errors[0].Log, c.log);
  EXPECT_EQ(rc->Status(), c.status);
  // A failed fetch keeps the earlier value 9; without an earlier run the key is unknown and reads
  // as 0.
  EXPECT_EQ(rc->GetInt("speed"), c.earlierRun ? 9 : 0);
  EXPECT_EQ(recorder->calls.back(), std::string("error:FBS:") + c.log);
  auto ab = Brisvane::ServiceLocator().Resolve<brisvane::AbTestData>();
  if (c.status == RemoteConfigStatus::Defaults) EXPECT_FALSE(ab->ActiveABTestsExist());
}

// The texts are compared whole, including the two spaces after the prefix and the missing prefix
// in the Faulted row. Rows with an earlier run end in Cached, the others in Defaults. The row name
// becomes the end of the test name, so it has to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, FetchFailures,
    ::testing::Values(FailureCase{"NeverFetchedFailure", false, Outcome::Failure, RemoteConfigError::Type::FetchFailed,
                                  RemoteConfigStatus::Defaults, "[RemoteConfig] [Firebase]  Fetch failed with reason: Error"},
                      FailureCase{"EarlierRunFailure", true, Outcome::Failure, RemoteConfigError::Type::FetchFailed, RemoteConfigStatus::Cached,
                                  "[RemoteConfig] [Firebase]  Fetch failed with reason: Error"},
                      FailureCase{"Pending", false, Outcome::Pending, RemoteConfigError::Type::FetchPending, RemoteConfigStatus::Defaults,
                                  "[RemoteConfig] [Firebase]  Fetch still in pending, last failure reason: Error"},
                      FailureCase{"Faulted", true, Outcome::Faulted, RemoteConfigError::Type::FetchFailed, RemoteConfigStatus::Cached,
                                  "Fetch was not completed, last failure reason: Error"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(FirebaseRemoteConfigTest, CancellingARunningFetchReportsCancelledAndDropsItsAnswer) {
  // Five seconds of latency keep the fetch running until after StopFetch.
  client->defaultFetch.latency = 5.f;
  ASSERT_NO_FATAL_FAILURE(Start());
  rc->StopFetch();
  // No frame has passed since StopFetch, so the cancellation must be reported within the call
  // itself.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].ErrorType, RemoteConfigError::Type::Cancelled);
  EXPECT_EQ(errors[0].Log, "Fetch was manually cancelled;");
  EXPECT_TRUE(log.Contains("[RemoteConfig] actual status on cancel Defaults"));
  // Runs past the five seconds, so the cancelled fetch has had time to answer.
  engine.Simulate(8.f);
  EXPECT_EQ(rc->Status(), RemoteConfigStatus::Defaults) << "the late answer is dropped";
  EXPECT_EQ(client->CountCalls("ActivateAsync"), 0u);
  // Cancelling ends just that fetch: a new check reaches Remotes and adds no second error.
  rc->CheckForUpdates();
  ASSERT_TRUE(RunUntilStatus(RemoteConfigStatus::Remotes));
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(FirebaseRemoteConfigTest, AFetchThatNeverAnswersFailsWithTimeoutAfterTheSetting) {
  client->QueueFetch({Outcome::NeverAnswers});
  // Checked first because the 30 also appears in the expected error text.
  ASSERT_EQ(Brisvane::Settings().remoteConfigSettings->FetchTimeoutInSeconds, 30.f) << "the shipped setting";
  ASSERT_NO_FATAL_FAILURE(Start());
  // Up to 2400 frames instead of the usual 600, because the 30-second limit has to run out first.
  for (int i = 0; i < 60 * 40 && errors.empty(); ++i) engine.Tick();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].ErrorType, RemoteConfigError::Type::Timeout);
  EXPECT_EQ(errors[0].Log, "[RemoteConfig] [Firebase]  Fetch was not completed in 30 seconds;");
  EXPECT_TRUE(rc->IsFullyInitialized()) << "the SDK goes on with its defaults";
  EXPECT_EQ(rc->Status(), RemoteConfigStatus::Defaults);
}

TEST_F(FirebaseRemoteConfigTest, AFailedActivationIsReported) {
  // The fetch itself succeeds; only the activation after it is scripted to fault.
  client->QueueActivate({true});
  ASSERT_NO_FATAL_FAILURE(Start());
  for (int i = 0; i < 600 && errors.empty(); ++i) engine.Tick();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].ErrorType, RemoteConfigError::Type::ActivationFailed);
  EXPECT_EQ(errors[0].Log, "[RemoteConfig] [Firebase]  activation failed: Faulted activation failed");
  EXPECT_EQ(rc->Status(), RemoteConfigStatus::Remotes) << "a fetch this fresh still reads as Remotes";
}

TEST_F(FirebaseRemoteConfigTest, RealTimeUpdatesAreFollowedOnlyWhenSupported) {
  // The unsupported round has to come first. The log capture lives through both rounds, so
  // messages from a supported round would break the checks that expect none.
  for (bool supported : {false, true}) {
    SCOPED_TRACE(supported);
    // Resets the global state by hand between the rounds. Members are not rebuilt by this, which
    // is why the recorder's calls are cleared separately.
    TearDown();
    SetUp();
    settings.IsRuntimeUpdateSupported = supported;
    recorder->calls.clear();
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(RunUntilStatus(RemoteConfigStatus::Remotes));
    EXPECT_EQ(client->IsListening(), supported);
    client->PushServerUpdate({{"speed", "4"}});
    engine.Simulate(2.f);
    EXPECT_EQ(rc->GetFloat("speed"), supported ? 4.f : 2.5f);
    // The recorder reads the old "2,5" from the report although the server pushed "4", because the
    // report goes out before the new values are activated.
    const bool updated = std::find(recorder->calls.begin(), recorder->calls.end(), "update:FBS:2,5") != recorder->calls.end();
    EXPECT_EQ(updated, supported) << "the update is reported before its activation";
    if (supported) EXPECT_TRUE(log.Contains("[RemoteConfig] [Firebase] Updated keys: speed"));
    client->PushUpdateError("stream closed");
    engine.Simulate(1.f);
    EXPECT_EQ(log.Contains("[RemoteConfig] [Firebase] Error occurred while listening: stream closed"), supported);
  }
}

TEST_F(FirebaseRemoteConfigTest, UnknownKeysAnswerDefaultsWithAWarningAndKeyErrorsEmptyTheAbTests) {
  // Listing the keys fails while fetching still works, so the status reaches Remotes but no A/B
  // test can be collected.
  client->keysError = LocalRemoteConfigClient::KeysError::Other;
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_TRUE(RunUntilStatus(RemoteConfigStatus::Remotes));
  EXPECT_EQ(Backend()->GetString("nothing"), "");
  EXPECT_TRUE(log.Contains("[RemoteConfig] [Firebase]  Has no data for nothing, return type default value"));
  EXPECT_TRUE(log.Contains("[RemoteConfig] [Firebase] Error occurs during name/group request remote configuration is not ready"));
  EXPECT_FALSE(Brisvane::ServiceLocator().Resolve<brisvane::AbTestData>()->ActiveABTestsExist());
  EXPECT_TRUE(recorder->ab.empty());
}

}  // namespace
