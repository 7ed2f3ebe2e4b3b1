/*
 * Covers the Firebase analytics service and the two reporters that turn game and ad activity into
 * milestone events. Service tests run against a local client installed globally: consent is read
 * from PlayerPrefs, the dependency check answers on a later frame, and events end up in the client
 * and the outbox. Reporter tests go without that client; they send into a Recorder sink, usually
 * through the fan-out service the reporter is registered with. Override and revenue filter
 * settings are global, so the fixture sets both before each test and clears them afterwards.
 */
#include <gtest/gtest.h>

#include "../Gpp/TcStringWriter.h"
#include "clients/firebaseanalytics/FirebaseAnalyticsClient.h"
#include "clients/outbox/Outbox.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "sdk/analytics/AnalyticsEventsOverrideSettings.h"
#include "sdk/analytics/AnalyticsGameService.h"
#include "sdk/analytics/AnalyticsMediationAdsService.h"
#include "sdk/core/Brisvane.h"
#include "sdk/firebase/FirebaseAnalyticsGame.h"
#include "sdk/firebase/FirebaseAnalyticsMediationAds.h"
#include "sdk/firebase/FirebaseAnalyticsService.h"
#include "sdk/firebase/FirebaseRevenueFilterSettings.h"
#include "support/LogCapture.h"

namespace {

using brisvane::AdType;
using brisvane::Brisvane;
using brisvane::FirebaseAnalyticsService;
using brisvane::InitializationStatus;
using brisvane::VariantMap;

// An analytics sink that records every event a reporter sends.
class Recorder final : public brisvane::IAnalytics {
 public:
  std::string ServiceName() const override { return "Firebase"; }
  // Copies the properties, since the pointer is valid only for the call, and turns null into an
  // empty map so that tests can compare without a check.
  void SendEvent(const std::string& name, const VariantMap* properties, bool force) override {
    events.push_back({name, properties ? *properties : VariantMap{}, force});
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e.name);
    return out;
  }
  struct Event {
    std::string name;
    VariantMap properties;
    bool force;
  };
  std::vector<Event> events;
};

// Encodes a consent string with two purposes in either case, {1, 2} or {2, 3}, so the presence of
// purpose 1 is what the results depend on.
std::string TcString(bool purposeOne) {
  brisvane::gpp::testing::CoreFields core;
  core.purposeConsents = purposeOne ? brisvane::gpp::testing::Purposes({1, 2}) : brisvane::gpp::testing::Purposes({2, 3});
  return core.Encode();
}

class FirebaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Brisvane::Reset();
    engine::PlayerPrefs::DeleteAll();
    clients::Outbox::Clear();
    client = std::make_shared<clients::LocalFirebaseAnalytics>();
    clients::FirebaseAnalyticsClient::Use(client);
    // A default object means that no overrides apply, while nullopt in the next line stands for a
    // missing filter asset.
    brisvane::AnalyticsEventsOverrideSettings::Set(brisvane::AnalyticsEventsOverrideSettings{});
    brisvane::FirebaseRevenueFilterSettings::Set(std::nullopt);
  }
  void TearDown() override {
    clients::FirebaseAnalyticsClient::Use(nullptr);
    brisvane::AnalyticsEventsOverrideSettings::Set(std::nullopt);
    brisvane::FirebaseRevenueFilterSettings::Set(std::nullopt);
    Brisvane::Reset();
    engine::PlayerPrefs::DeleteAll();
  }
  // Builds a service ready for Initialize, with its dependencies resolved and its result collected
  // in statuses. The subscription holds the service weakly, so a test can still destroy it by
  // dropping its own pointer.
  std::shared_ptr<FirebaseAnalyticsService> MakeService() {
    auto service = std::make_shared<FirebaseAnalyticsService>();
    service->ResolveDependencies(Brisvane::ServiceLocator());
    service->OnServiceInitialized.Add(std::weak_ptr<const void>(service), [this](brisvane::IInitializable*, InitializationStatus s) { statuses.push_back(s); });
    return service;
  }
  // Writes only what is given: -1 and an empty string leave their keys absent, which is a
  // different case from a stored value.
  void Consent(int gdprApplies, const std::string& tcString) {
    if (gdprApplies != -1) engine::PlayerPrefs::SetInt("IABTCF_gdprApplies", gdprApplies);
    if (!tcString.empty()) engine::PlayerPrefs::SetString("IABTCF_TCString", tcString);
  }

  std::vector<InitializationStatus> statuses;
  std::shared_ptr<clients::LocalFirebaseAnalytics> client;
  testing_support::LogCapture log;
  engine::Engine engine;
};

// One consent state and the outcome expected from it. parseError tells apart a string that allows
// access from one that is allowed only because it could not be read.
struct ConsentCase {
  const char* name;
  int gdprApplies;  // -1: absent
  std::string tcString;
  bool allowed;
  bool parseError;
};

class PurposeOne : public FirebaseTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(PurposeOne, DecidesFromGdprFlagAndCoreSegment) {
  const auto& c = GetParam();
  // Consent is stored before the service is made and initialized, so it is already there when the
  // decision is taken.
  Consent(c.gdprApplies, c.tcString);
  auto service = MakeService();
  service->Initialize(true);
  EXPECT_EQ(service->isStoreAndAccessDeviceInfoAllowed(), c.allowed);
  EXPECT_EQ(log.Contains("Failed to parse tcf string: "), c.parseError);
}

// The flag 0 allows access whatever the string says, and so does a missing string. Otherwise
// purpose 1 in the core segment decides, also when the flag is absent. The string is split at dots
// and empty pieces are skipped: a valid string followed by ".." still counts, while "." leaves no
// core segment and access is denied. Text that cannot be decoded logs an error and allows access.
INSTANTIATE_TEST_SUITE_P(
    Cases, PurposeOne,
    ::testing::Values(ConsentCase{"GdprNotApplyingIgnoresDenial", 0, TcString(false), true, false},
                      ConsentCase{"GdprAppliesWithoutString", 1, "", true, false},
                      ConsentCase{"PurposeOneDenied", 1, TcString(false), false, false},
                      ConsentCase{"PurposeOneGranted", 1, TcString(true), true, false},
                      ConsentCase{"AbsentFlagStillReadsTheString", -1, TcString(false), false, false},
                      ConsentCase{"UndecodableStringCountsAsAllowed", 1, "%%not-base64%%", true, true},
                      ConsentCase{"EmptyPiecesAreSkipped", 1, TcString(false) + "..", false, false},
                      ConsentCase{"NoCoreSegmentDeniesByDefault", 1, ".", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FirebaseTest, AvailableDependenciesReportSuccessOnALaterFrameAndRaiseReady) {
  int ready = 0;
  // The handler list is static and outlives the test, and the handler refers to a local counter,
  // so it has to be removed by its id before the test ends.
  const auto id = FirebaseAnalyticsService::AddOnFirebaseDependenciesReady([&] { ++ready; });
  auto service = MakeService();
  service->Initialize(false);
  EXPECT_TRUE(statuses.empty()) << "the dependency check answers through the main-thread queue";
  engine.Tick();
  FirebaseAnalyticsService::RemoveOnFirebaseDependenciesReady(id);
  EXPECT_EQ(statuses, std::vector<InitializationStatus>{InitializationStatus::Success});
  EXPECT_EQ(ready, 1);
  EXPECT_TRUE(client->defaultAppCreated);
  EXPECT_EQ(client->logLevel, clients::FirebaseLogLevel::Debug);  // the SDK logs at Info in tests
  EXPECT_TRUE(log.Contains("Initialize Firebase"));
}

TEST_F(FirebaseTest, MissingDependenciesReportFailedWithTheStatusName) {
  client->dependencyStatus = clients::DependencyStatus::UnavailableUpdating;
  auto service = MakeService();
  service->Initialize(true);
  // Gives the queued dependency answer time to arrive before the statuses are read.
  engine.StepFrames(2);
  EXPECT_EQ(statuses, std::vector<InitializationStatus>{InitializationStatus::Failed});
  EXPECT_TRUE(log.Contains("Could not resolve all Firebase dependencies: UnavailableUpdating"));
  EXPECT_FALSE(client->defaultAppCreated);
}

TEST_F(FirebaseTest, ServiceGoneBeforeTheAnswerIsLeftAlone) {
  auto service = MakeService();
  service->Initialize(true);
  // Drops the last owner while the answer is still queued. The answer must then neither touch the
  // service nor report a status.
  service.reset();
  engine.StepFrames(2);
  EXPECT_TRUE(statuses.empty());
}

TEST_F(FirebaseTest, InstanceIdSuccessAndFailureBySeverity) {
  auto service = MakeService();
  service->Initialize(true);
  std::vector<std::string> ids;
  service->GetAnalyticsInstanceIdAsync([&](const std::string& id) { ids.push_back(id); });
  engine.Tick();
  EXPECT_EQ(ids, std::vector<std::string>{"local-firebase-instance-id"});

  // From here the client has no id to give. The failure is logged as an error because, with no
  // consent stored, access counts as allowed.
  client->instanceId.reset();
  service->GetAnalyticsInstanceIdAsync([&](const std::string& id) { ids.push_back(id); });
  engine.Tick();
  EXPECT_EQ(ids.size(), 1u) << "no id, no callback";
  EXPECT_TRUE(log.Contains("Brisvane:E: Failed to get analytics instance id. Store and access info allowed: True"));
}

TEST_F(FirebaseTest, InstanceIdFailureWithoutConsentIsOnlyAWarning) {
  // With access denied a missing id is to be expected, so the same failure is logged as a warning
  // instead of an error.
  Consent(1, TcString(false));
  auto service = MakeService();
  service->Initialize(true);
  client->instanceId.reset();
  int calls = 0;
  service->GetAnalyticsInstanceIdAsync([&](const std::string&) { ++calls; });
  engine.Tick();
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log.Contains("Brisvane:W: Failed to get analytics instance id. Store and access info allowed: False"));
  EXPECT_FALSE(log.Contains("Brisvane:E: Failed to get analytics instance id."));
}

TEST_F(FirebaseTest, PropertiesBecomeTypedParametersAndFloatsAndBooleansText) {
  auto service = MakeService();
  // One entry for each kind of value. Both integer kinds arrive as int64, with 2 to the power of
  // 40 showing that nothing is cut to 32 bits, and the double stays a double. The float, the
  // boolean and null become the texts "1.5", "True" and "".
  VariantMap properties{{"i", 7}, {"l", int64_t{1} << 40}, {"d", 2.5}, {"f", 1.5f}, {"b", true}, {"n", nullptr}, {"s", "x"}};
  service->SendEvent("evt", &properties, true);
  service->SendEvent("bare", nullptr, false);
  service->SendEvent("  ", nullptr, false);  // blank: dropped by the base
  ASSERT_EQ(client->events.size(), 2u);
  const auto& p = client->events[0].parameters;
  ASSERT_EQ(p.size(), 7u);
  EXPECT_EQ(std::get<int64_t>(p[0].value), 7);
  EXPECT_EQ(std::get<int64_t>(p[1].value), int64_t{1} << 40);
  EXPECT_EQ(std::get<double>(p[2].value), 2.5);
  EXPECT_EQ(std::get<std::string>(p[3].value), "1.5");
  EXPECT_EQ(std::get<std::string>(p[4].value), "True");
  EXPECT_EQ(std::get<std::string>(p[5].value), "");
  EXPECT_EQ(std::get<std::string>(p[6].value), "x");
  EXPECT_TRUE(client->events[1].parameters.empty());
  const auto lines = clients::Outbox::Lines("firebase");
  ASSERT_EQ(lines.size(), 2u);
  // The outbox line holds the float in quotes, so it is written as text there too.
  EXPECT_NE(lines[0].find("\"f\":\"1.5\""), std::string::npos) << lines[0];
}

TEST_F(FirebaseTest, LevelMilestonesEveryFifthUpToTwentyAndOnlyAboveTheLastRecorded) {
  auto game = std::make_shared<brisvane::AnalyticsGameService>();
  auto sink = std::make_shared<Recorder>();
  game->AddAnalyticsGame(std::make_shared<brisvane::FirebaseAnalyticsGame>(game, sink));
  // Levels 7, 14 and 21 are failed, none of which is a multiple of five. Level 25 is completed but
  // lies above the limit of 20, so four events remain.
  for (int level = 1; level <= 25; ++level) {
    game->NotifyLevelStart(level, "", nullptr);
    game->NotifyLevelCompleted(level, "", level % 7 != 0, nullptr);
  }
  EXPECT_EQ(sink->Names(), (std::vector<std::string>{"af_level_achieved5", "af_level_achieved10", "af_level_achieved15",
                                                     "af_level_achieved20"}));
  sink->events.clear();
  // Level 20 is already recorded, so completing level 5 again sends nothing, and neither does the
  // failed attempt at level 10.
  game->NotifyLevelCompleted(5, "", true, nullptr);  // a replay below the last recorded level
  game->NotifyLevelCompleted(10, "", false, nullptr);
  EXPECT_TRUE(sink->events.empty());
}

TEST_F(FirebaseTest, AdMilestonesCountPerTypeWithLimits) {
  auto ads = std::make_shared<brisvane::AnalyticsMediationAdsService>();
  auto sink = std::make_shared<Recorder>();
  auto reporter = std::make_shared<brisvane::FirebaseAnalyticsMediationAds>(ads, sink);
  // One reporter is registered for all three types but has to count each of them separately.
  for (auto type : {AdType::Banner, AdType::Interstitial, AdType::RewardedVideo}) ads->AddAnalyticsAds(reporter, type);
  brisvane::IMediationAdActionParams inter, reward;
  inter.AdType = AdType::Interstitial;
  reward.AdType = AdType::RewardedVideo;
  // Both types are watched 15 times in turn, so their milestones alternate. Interstitials still
  // report at 15 while rewarded videos stop after 10.
  for (int i = 0; i < 15; ++i) {
    ads->SendAdFullyWatched(inter);
    ads->SendAdFullyWatched(reward);
  }
  EXPECT_EQ(sink->Names(), (std::vector<std::string>{"af_ad_interstitial5", "af_ad_reward5", "af_ad_interstitial10", "af_ad_reward10",
                                                     "af_ad_interstitial15"}));
  brisvane::IMediationAdActionParams banner;
  banner.AdType = AdType::Banner;
  // Sent straight to the reporter instead of through the fan-out: a banner has no milestone and is
  // answered with a log message.
  reporter->SendAdFullyWatched(banner);
  EXPECT_TRUE(log.Contains("FirebaseAnalyticsMediationAds: Not supported AdType (Banner)"));
}

TEST_F(FirebaseTest, OverrideSetReplacesTheEveryFifthRule) {
  brisvane::AnalyticsEventsOverrideSettings overrides;
  overrides.ModulesToOverride = 4;
  brisvane::AnalyticsEventsOverrideData data;
  data.AnalyticsModule = brisvane::AnalyticsOverridableModule::Firebase;
  // The listed counts replace the rule completely: over ten views 1 and 3 are reported, while 5
  // and 10, which the usual rule would report, are not.
  data.RewardedEventsOverride = {1, 3};
  overrides.Overrides.push_back(data);
  brisvane::AnalyticsEventsOverrideSettings::Set(overrides);

  auto ads = std::make_shared<brisvane::AnalyticsMediationAdsService>();
  auto sink = std::make_shared<Recorder>();
  ads->AddAnalyticsAds(std::make_shared<brisvane::FirebaseAnalyticsMediationAds>(ads, sink), AdType::RewardedVideo);
  brisvane::IMediationAdActionParams reward;
  reward.AdType = AdType::RewardedVideo;
  for (int i = 0; i < 10; ++i) ads->SendAdFullyWatched(reward);
  EXPECT_EQ(sink->Names(), (std::vector<std::string>{"af_ad_reward1", "af_ad_reward3"}));
}

// One impression from a given network under given filter settings, with the names of the events
// expected in order. Settings of nullopt mean that there is no filter asset.
struct ImpressionCase {
  const char* name;
  std::optional<brisvane::FirebaseRevenueFilterSettings> settings;
  std::string network;
  std::vector<std::string> expected;
};

// Builds filter settings in which only the Android switch and the list of names differ from the
// defaults.
brisvane::FirebaseRevenueFilterSettings Filter(bool android, std::vector<std::string> names = {"AdMob", "Google Ad Manager"}) {
  brisvane::FirebaseRevenueFilterSettings s;
  s._revenueFilterEnabledAndroid = android;
  s._networksToFilter = std::move(names);
  return s;
}

class Impressions : public FirebaseTest, public ::testing::WithParamInterface<ImpressionCase> {};

TEST_P(Impressions, CustomImpressionAlwaysAndAdImpressionUnlessFiltered) {
  const auto& c = GetParam();
  // The filter is put in place before the reporter is built and the impression sent.
  brisvane::FirebaseRevenueFilterSettings::Set(c.settings);
  auto sink = std::make_shared<Recorder>();
  brisvane::FirebaseAnalyticsMediationAds reporter(std::make_shared<brisvane::AnalyticsMediationAdsService>(), sink);
  brisvane::IMediationAdActionParams p;
  p.AdType = AdType::Interstitial;
  p.MediationName = "Med";
  p.AdNetworkName = c.network;
  p.AdTypeName = "Interstitial";
  p.AdFormatName = "INTER";
  p.Placement = "Level Complete";
  p.Revenue = 0.0125;
  reporter.SendAdImpressionReceived(p);
  // The names are compared in order: custom_ad_impression goes out in every case, and
  // ad_impression follows unless the network is filtered.
  ASSERT_EQ(sink->Names(), c.expected);
  const VariantMap expected{{"ad_platform", "Med"},  {"ad_source", c.network}, {"ad_unit_name", "Interstitial"}, {"ad_format", "INTER"},
                            {"placement", "Level Complete"}, {"currency", "USD"}, {"value", 0.0125}};
  // Both events carry the same properties, so one expected map serves for either.
  for (const auto& e : sink->events) EXPECT_EQ(e.properties, expected);
}

// A network is filtered when its name contains a listed name, ignoring case: "google admob"
// contains "AdMob" and loses ad_impression. Blank names must be skipped, because an empty string
// is contained in every name and would otherwise filter all networks, AppLovin included.
INSTANTIATE_TEST_SUITE_P(
    Cases, Impressions,
    ::testing::Values(ImpressionCase{"FilteredNetworkCaseInsensitive", Filter(true), "google admob", {"custom_ad_impression"}},
                      ImpressionCase{"OtherNetwork", Filter(true), "AppLovin", {"custom_ad_impression", "ad_impression"}},
                      ImpressionCase{"FilterOff", Filter(false), "Google AdMob", {"custom_ad_impression", "ad_impression"}},
                      ImpressionCase{"NoAsset", std::nullopt, "Google AdMob", {"custom_ad_impression", "ad_impression"}},
                      ImpressionCase{"BlankNameFiltersNothing", Filter(true, {" ", ""}), "AppLovin",
                                     {"custom_ad_impression", "ad_impression"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
