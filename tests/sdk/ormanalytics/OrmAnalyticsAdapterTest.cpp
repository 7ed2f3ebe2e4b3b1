/*
 * Checks the adapters that turn SDK calls into named analytics events with property maps. The
 * first fixture runs the real service against a local plugin, so its tests read bridge calls,
 * outbox lines and stored preferences. The second hands the reporters a fake sink instead and
 * looks at the names and properties they build. Plugin and client instances are static, so they
 * are reset before and after each service test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "clients/androidbridge/LocalOrmAnalyticsPlugin.h"
#include "clients/outbox/Outbox.h"
#include "engine/prefs/PlayerPrefs.h"
#include "sdk/analytics/AnalyticsGameService.h"
#include "sdk/ormanalytics/OrmAnalyticsAdMediations.h"
#include "sdk/ormanalytics/OrmAnalyticsDeepLinkAnalytics.h"
#include "sdk/ormanalytics/OrmAnalyticsGame.h"
#include "sdk/ormanalytics/OrmAnalyticsMediationInterAds.h"
#include "sdk/ormanalytics/OrmAnalyticsService.h"
#include "sdk/ormanalytics/OrmAnalyticsUser.h"
#include "sdk/core/InitObserver.h"
#include "sdk/core/SaveUtility.h"
#include "tests/sdk/analytics/FakeAnalytics.h"
#include "tests/sdk/core/SdkFixture.h"

namespace {

using analytics_testing::FakeAnalyticsService;
using brisvane::Variant;
using brisvane::VariantMap;

// Each test starts with a service that has already been initialized, and status holds the last
// value it reported. Tests that count bridge calls clear the list first, because the start-up
// calls are already in it.
class OrmAnalyticsServiceTest : public sdk_testing::SdkFixture {
 protected:
  void SetUp() override {
    SdkFixture::SetUp();
    // Old plugin and client instances are dropped before Local is asked for, so the plugin the
    // test reads is the one the new service calls.
    clients::OrmAnalyticsPlugin::Reset();
    brisvane::ormanalytics::OrmAnalytics::ResetInstances();
    plugin = clients::OrmAnalyticsPlugin::Local();
    service = std::make_shared<brisvane::OrmAnalyticsService>();
    service->ResolveDependencies(brisvane::Brisvane::ServiceLocator());
    // The handler is added before Initialize because the result is reported during that call;
    // tests read status without stepping any frames.
    service->OnServiceInitialized.Add(std::weak_ptr<const void>(service), [this](brisvane::IInitializable*, brisvane::InitializationStatus s) { status = s; });
    service->Initialize(false);
  }
  void TearDown() override {
    // The service goes first, while the instances and the plugin still exist. The base fixture is
    // torn down last, the reverse of SetUp.
    service.reset();
    brisvane::ormanalytics::OrmAnalytics::ResetInstances();
    clients::OrmAnalyticsPlugin::Reset();
    SdkFixture::TearDown();
  }
  // Joins the first two arguments of each logEvent call, the event name and its JSON text, so a
  // test can compare both as one string.
  std::vector<std::string> LoggedEvents() const {
    std::vector<std::string> out;
    for (const auto& c : plugin->Calls())
      if (c.method == "logEvent") out.push_back(c.args[0] + " " + c.args[1]);
    return out;
  }
  size_t Count(const std::string& method) const {
    size_t n = 0;
    // The comparison yields a bool, which adds 1 for a match and 0 otherwise.
    for (const auto& m : plugin->Methods()) n += m == method;
    return n;
  }

  std::shared_ptr<clients::LocalOrmAnalyticsPlugin> plugin;
  std::shared_ptr<brisvane::OrmAnalyticsService> service;
  brisvane::InitializationStatus status = brisvane::InitializationStatus::None;
};

TEST_F(OrmAnalyticsServiceTest, StartsTheDefaultClientInOrderAndReportsSuccess) {
  EXPECT_EQ(status, brisvane::InitializationStatus::Success);
  const std::vector<std::string> expected{"setLibraryName", "setServer", "setDebug", "disableCoppaControl", "getLibraryVersion", "init",
                                          "enableForegroundTracking"};
  // The whole sequence is compared, so a new or moved bridge call fails here. Calls uses the same
  // positions, which makes index 1 setServer.
  EXPECT_EQ(plugin->Methods(), expected);
  EXPECT_EQ(plugin->Calls()[1].args[0], "EU1");
  EXPECT_EQ(plugin->Calls()[0].instance, "") << "the default instance";
}

// Three calls carry two different ids. The first af-1 gives sdk_appsflyer_id, its repeat gives no
// event, and af-2 gives the event ending in changed.
TEST_F(OrmAnalyticsServiceTest, IdentifiersAreReportedOncePerChange) {
  plugin->ClearCalls();
  service->SetAppsFlyerId("af-1");
  service->SetAppsFlyerId("af-1");
  service->SetAppsFlyerId("af-2");
  EXPECT_EQ(LoggedEvents(), (std::vector<std::string>{R"(sdk_appsflyer_id {"appsflyer_device_id":"af-1"})",
                                                      R"(sdk_appsflyer_id_changed {"appsflyer_device_id":"af-2"})"}));
  EXPECT_EQ(Count("setAppsFlyerId"), 3u) << "the client hears every id, changed or not";
  EXPECT_EQ(Count("forceSendEvents"), 2u) << "each report is forced exactly once";
  // The preference holds an integer hash of the latest id, not the id itself.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("appsFlyerUserId"), brisvane::SaveUtility::Hash("af-2"));

  plugin->ClearCalls();
  // The Firebase id is tracked apart from the AppsFlyer id: after af-2 it still counts as a first
  // report and not as a change.
  service->SetFirebaseId("fb-1");
  EXPECT_EQ(LoggedEvents(), (std::vector<std::string>{R"(sdk_fbs_app_instance_id {"app_instance_id":"fb-1"})"}));
  EXPECT_EQ(Count("setAppsFlyerId"), 0u);
}

TEST_F(OrmAnalyticsServiceTest, AFailingBridgeReportsFailedInsteadOfSuccess) {
  // The fixture has already started a client. Without this reset the second service might not run
  // the start again and meet the armed failure.
  brisvane::ormanalytics::OrmAnalytics::ResetInstances();
  // The Java error must end as a Failed status and a log entry. An exception leaving Initialize
  // would fail the test.
  plugin->FailNext("init", "java.lang.RuntimeException: no activity");
  auto other = std::make_shared<brisvane::OrmAnalyticsService>();
  brisvane::InitializationStatus s = brisvane::InitializationStatus::None;
  auto connection = other->OnServiceInitialized.Add([&](brisvane::IInitializable*, brisvane::InitializationStatus st) { s = st; });
  other->Initialize(false);
  EXPECT_EQ(s, brisvane::InitializationStatus::Failed);
  EXPECT_TRUE(log.Contains("OrmAnalytics initialization failed"));
  other->SendEvent("late", nullptr, false);  // dropped with a warning, no crash
  EXPECT_TRUE(log.Contains("late before initialization ignored"));
}

TEST_F(OrmAnalyticsServiceTest, AdvertisementErrorCodesReachTheOutboxAsIntegers) {
  // The size check below counts every line, so the outbox has to be empty before the two failures
  // are reported.
  clients::Outbox::Clear();
  auto games = std::make_shared<brisvane::AnalyticsGameService>();
  brisvane::OrmAnalyticsMediationInterAds inter(service, games);
  brisvane::IMediationAdActionParams failed;
  failed.MediationName = "AppLovin";
  failed.AdType = brisvane::AdType::Interstitial;
  failed.ActionResultType = brisvane::AdActionResultType::Error;
  failed.ErrorCode = 204;
  failed.ErrorMessage = "No Fill";
  inter.SendAdLoadFailed(failed);
  brisvane::OrmAnalyticsAdMediations mediations(service);
  brisvane::ICustomAdapterRequestAdData bid;
  bid.Mediation = "AppLovin";
  bid.Adapter = "Amazon Ad Marketplace";
  bid.AdType = brisvane::AdType::Banner;
  bid.ErrorCode = -3;
  bid.ErrorMessage = "no bid";
  mediations.SendCustomAdapterAdRequestFail(bid);
  // Pushes the queued events out, so that both lines are in the outbox before it is read.
  plugin->forceSendEvents("");
  std::vector<nlohmann::json> sent;
  for (const auto& line : clients::Outbox::Lines("ormanalytics")) sent.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0]["event"], "ad_inter_response_error");
  EXPECT_EQ(sent[0]["properties"]["errcode"], nlohmann::json(204)) << "a 32-bit integer, not its text";
  EXPECT_EQ(sent[0]["properties"]["errtext"], "No Fill");
  EXPECT_EQ(sent[1]["event"], "custom_ad_banner_response_error");
  // Negative codes keep their sign and stay numbers too.
  EXPECT_EQ(sent[1]["properties"]["errcode"], nlohmann::json(-3));
  clients::Outbox::Clear();
}

// The sink stands in for the service, so no bridge or outbox is involved. It keeps the name,
// properties and force flag of each event in the order sent.
class OrmReportersTest : public sdk_testing::SdkFixture {
 protected:
  std::shared_ptr<FakeAnalyticsService> sink = std::make_shared<FakeAnalyticsService>();
  std::shared_ptr<brisvane::AnalyticsGameService> games = std::make_shared<brisvane::AnalyticsGameService>();
};

// Caller data cannot replace a computed value: level_number 99 loses to the 7 of the call and the
// clash is logged, while extra passes through. The blank level id is replaced by the number as
// text, giving 7.
TEST_F(OrmReportersTest, LevelPropertiesKeepTheComputedPairs) {
  brisvane::OrmAnalyticsGame game(games, sink, brisvane::AnalyticsOverridableModule::OrmAnalytics);
  const VariantMap data{{"level_number", 99}, {"extra", "x"}};
  game.NotifyLevelStart(7, "  ", &data);
  // The flag picks the event name, and false turns the completion into game_fail_level.
  game.NotifyLevelCompleted(7, "id7", false, nullptr);
  game.NotifyLevelContinue(3, "", nullptr);
  ASSERT_EQ(sink->sent.size(), 3u);
  EXPECT_EQ(sink->sent[0].name, "game_start_level");
  EXPECT_EQ(sink->sent[0].properties, (VariantMap{{"level_number", 7}, {"level_id", "7"}, {"extra", "x"}}));
  EXPECT_TRUE(log.Contains("OrmAnalyticsGame already contain key level_number"));
  EXPECT_EQ(sink->sent[1].name, "game_fail_level");
  EXPECT_EQ(sink->sent[2].name, "game_continue_level");
}

// A missing level on the win screen costs only a warning, and the event goes out without
// level_number. The caller's own screen value gives way to the argument, while k is kept.
TEST_F(OrmReportersTest, ScreenWithoutLevelWarnsAndStillSends) {
  brisvane::OrmAnalyticsGame game(games, sink);
  const VariantMap data{{"screen", "ignored"}, {"k", 1}};
  game.SendScreenShow("win", std::nullopt, &data);
  game.SendScreenAction("shop", "buy", 4, nullptr);
  EXPECT_TRUE(log.Contains("SendScreenShow: Please pass level argument for win screen!"));
  ASSERT_EQ(sink->sent.size(), 2u);
  EXPECT_EQ(sink->sent[0].properties, (VariantMap{{"screen", "win"}, {"k", 1}}));
  EXPECT_EQ(sink->sent[1].name, "screen_action");
  EXPECT_EQ(sink->sent[1].properties, (VariantMap{{"screen", "shop"}, {"action", "buy"}, {"level_number", 4}}));
}

// The close is silent but still counts, so the destroy event after it carries num 2.
TEST_F(OrmReportersTest, InterstitialCloseSendsNothingButMovesTheNumberForDestroyEvents) {
  brisvane::OrmAnalyticsMediationInterAds inter(sink, games);
  brisvane::IMediationAdActionParams p;
  p.MediationName = "AppLovin";
  p.AdNetworkName = "Net";
  p.CreativeId = "c1";
  p.Revenue = 0.25;
  inter.SendAdClosed(p);
  EXPECT_TRUE(sink->sent.empty());
  inter.SendAdTryDestroy(p);
  // Set only after the first destroy event, whose properties are compared as a whole without these
  // two.
  p.AdUnitId = "unit";
  p.ErrorCode = 42;
  inter.SendAdDestroyFailed(p);
  ASSERT_EQ(sink->sent.size(), 2u);
  EXPECT_EQ(sink->sent[0].name, "ad_inter_try_destroy");
  EXPECT_EQ(sink->sent[0].properties,
            (VariantMap{{"med", "AppLovin"}, {"ad_network", "Net"}, {"num", 2}, {"creative_id", "c1"}, {"revenue", 0.25}}));
  EXPECT_EQ(*sink->sent[1].properties.Find("adUnitId"), Variant("unit"));
  EXPECT_EQ(*sink->sent[1].properties.Find("errcode"), Variant(42));
}

// The source name is matched without regard to case, so the first two calls pass and Firebase is
// dropped although it has a property. An empty map does not stop an event, which is why two are
// expected.
TEST_F(OrmReportersTest, DeepLinksOfAppsFlyerOnlyAnyCase) {
  brisvane::OrmAnalyticsDeepLinkAnalytics deep(sink);
  deep.SendDeepLinkReceived("AppsFlyer", VariantMap{{"campaign", "c"}});
  deep.SendDeepLinkReceived("APPSFLYER", VariantMap{});
  deep.SendDeepLinkReceived("Firebase", VariantMap{{"x", 1}});
  ASSERT_EQ(sink->sent.size(), 2u);
  EXPECT_EQ(sink->sent[0].name, "appsflyer_deeplink_received");
  EXPECT_EQ(sink->sent[0].properties, (VariantMap{{"campaign", "c"}}));
}

TEST_F(OrmReportersTest, SdkInitTimesWithoutUserOnlyWhenAModuleWaitedForTheUser) {
  brisvane::OrmAnalyticsUser user(sink);
  std::map<brisvane::ModuleType, brisvane::ModuleInfo> infos;
  // The only service entry is built with false, and the event must then leave out
  // sdk_init_time_no_user.
  infos[brisvane::ModuleType::Analytics] = brisvane::ModuleInfo{"Analytics", 2.f, {{false, "svc", 1.f}}};
  brisvane::BrisvaneInitInfo plain(5.f, 3.f, infos);
  user.SendBrisvaneSdkInited(plain);
  ASSERT_EQ(sink->sent.size(), 1u);
  EXPECT_TRUE(sink->sent[0].force);
  EXPECT_FALSE(sink->sent[0].properties.Contains("sdk_init_time_no_user"));
  // modules_info nests one map per module under the module's name. Inside it, the service's time
  // stands beside the module's own init_time, here 1 and 2.
  const auto* module = sink->sent[0].properties.Find("modules_info")->AsMap()->Find("Analytics")->AsMap();
  EXPECT_EQ(*module, (VariantMap{{"svc", 1.f}, {"init_time", 2.f}}));

  brisvane::ICmpInfo cmp;
  cmp.Num = 2;
  // The time is sent as text rounded to two decimals, so 1.256 becomes 1.26.
  cmp.Time = 1.256f;
  user.SendCmpClosed(cmp);
  EXPECT_EQ(sink->sent[1].name, "cmp_choice");
  EXPECT_EQ(*sink->sent[1].properties.Find("time"), Variant("1.26"));
}

}  // namespace
