/*
 * Checks what the AppMetrica adapters hand to the client. Each test calls a reporter or the
 * service itself; the service turns the properties into JSON and passes the event to a
 * LocalAppMetrica, whose record the test reads. Two things are followed throughout: which events
 * get through, and how often the event buffer is sent. The client and the override settings are
 * process-wide, so the fixture installs them before it creates the service and withdraws them
 * afterwards.
 */
#include <gtest/gtest.h>

#include "clients/appmetrica/AppMetricaClient.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "sdk/analytics/AnalyticsEventsOverrideSettings.h"
#include "sdk/analytics/AnalyticsGameService.h"
#include "sdk/appmetrica/AppMetricaAnalyticsGame.h"
#include "sdk/appmetrica/AppMetricaAnalyticsMediationAds.h"
#include "sdk/appmetrica/AppMetricaAnalyticsService.h"
#include "sdk/appmetrica/AppMetricaDeeplinkAnalytics.h"
#include "sdk/appmetrica/AppMetricaPurchasesAnalytics.h"
#include "sdk/core/Brisvane.h"
#include "support/LogCapture.h"
#include "sdk/appmetrica/AppMetricaSettings.h"
#include "sdk/core/Settings.h"

namespace {

using brisvane::VariantMap;

class AppMetricaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    brisvane::Brisvane::Reset();
    engine::PlayerPrefs::DeleteAll();
    client = std::make_shared<clients::LocalAppMetrica>();
    clients::AppMetricaClient::Use(client);
    // Starts each test from default overrides. A test that needs its own replaces them before it
    // builds its reporter, and TearDown removes them altogether.
    brisvane::AnalyticsEventsOverrideSettings::Set(brisvane::AnalyticsEventsOverrideSettings{});
    service = std::make_shared<brisvane::AppMetricaAnalyticsService>();
  }
  void TearDown() override {
    clients::AppMetricaClient::Use(nullptr);
    brisvane::AnalyticsEventsOverrideSettings::Set(std::nullopt);
    brisvane::Brisvane::Reset();
    engine::PlayerPrefs::DeleteAll();
  }
  // The names in the order of arrival, so that one comparison checks content, count and order
  // together.
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& r : client->reported) out.push_back(r.name);
    return out;
  }
  std::shared_ptr<clients::LocalAppMetrica> client;
  std::shared_ptr<brisvane::AppMetricaAnalyticsService> service;
  testing_support::LogCapture log;
  engine::Engine engine;
};

TEST_F(AppMetricaTest, EmptyPropertiesUseTheNameOnlyCallAndForceSendsTheBuffer) {
  VariantMap empty, one{{"k", "v"}};
  service->SendEvent("a", &empty, false);
  service->SendEvent("b", &one, true);
  ASSERT_EQ(client->reported.size(), 2u);
  // An empty map is treated like no properties: the client gets the name without any JSON, not
  // with an empty object.
  EXPECT_FALSE(client->reported[0].json.has_value());
  EXPECT_EQ(client->reported[1].json, std::optional<std::string>("{\"k\":\"v\"}"));
  // Only the second event had force set, hence one flush. It empties the buffer, while the list of
  // reported events keeps both.
  EXPECT_EQ(client->sendEventsBufferCalls, 1);
  EXPECT_TRUE(client->buffer.empty());
  EXPECT_TRUE(log.Contains("AppMetrica ForceSendEvents"));
}

TEST_F(AppMetricaTest, LevelEventsEveryLevelWithPropertiesAndAForcedSendEachTime) {
  auto game = std::make_shared<brisvane::AnalyticsGameService>();
  game->AddAnalyticsGame(std::make_shared<brisvane::AppMetricaAnalyticsGame>(game, service));
  // The caller's level_number of 99 clashes with the key that the reporter sets itself. The
  // reporter's 3 wins and the clash is logged, while "extra" has no rival and is added at the end.
  VariantMap data{{"level_number", 99}, {"extra", 1}};
  // The level id is blank, so the level number takes its place and level_id becomes "3".
  game->NotifyLevelStart(3, " ", &data);
  game->NotifyLevelCompleted(3, "L3", false, nullptr);
  game->NotifyLevelCompleted(3, "L3", true, nullptr);
  game->NotifyLevelCompleted(2, "L2", true, nullptr);  // legacy guard ignored: still sent
  EXPECT_EQ(Names(), (std::vector<std::string>{"game_start_level", "game_fail_level", "game_complete_level", "game_complete_level"}));
  EXPECT_EQ(client->reported[0].json, std::optional<std::string>("{\"level_number\":3,\"level_id\":\"3\",\"extra\":1}"));
  EXPECT_TRUE(log.Contains("AppMetricaAnalyticsGame already contain key level_number"));
  // Four level calls, four events and four flushes: the reporter forces a send after each one.
  EXPECT_EQ(client->sendEventsBufferCalls, 4);
}

TEST_F(AppMetricaTest, LevelOutsideTheOverrideSetSendsNothingButStillFlushes) {
  brisvane::AnalyticsEventsOverrideSettings overrides;
  overrides.ModulesToOverride = 1;
  brisvane::AnalyticsEventsOverrideData data;
  data.AnalyticsModule = brisvane::AnalyticsOverridableModule::AppMetrica;
  // Only level 10 is in the set, so level 4 used below lies outside it.
  data.GameEventsOverride = {10};
  overrides.Overrides.push_back(data);
  brisvane::AnalyticsEventsOverrideSettings::Set(overrides);
  auto game = std::make_shared<brisvane::AnalyticsGameService>();
  // Called directly and not added to the game service, so the counts below come from this reporter
  // alone.
  brisvane::AppMetricaAnalyticsGame reporter(game, service);
  reporter.NotifyLevelStart(4, "", nullptr);
  EXPECT_TRUE(client->reported.empty());
  // The start of level 4 is dropped by the override set, but the flush that follows it still takes
  // place.
  EXPECT_EQ(client->sendEventsBufferCalls, 1);
  // Continue events do not consult the override set: level 4 is sent although the set holds only
  // 10, and the flush count goes from 1 to 2.
  reporter.NotifyLevelContinue(4, "", nullptr);
  EXPECT_EQ(Names(), std::vector<std::string>{"game_continue_level"});
  EXPECT_EQ(client->sendEventsBufferCalls, 2);
}

TEST_F(AppMetricaTest, AdsReportOnlyTryShowAndImpressionThenFlush) {
  auto game = std::make_shared<brisvane::AnalyticsGameService>();
  brisvane::AppMetricaAnalyticsMediationInterAds inter(game, service);
  brisvane::AppMetricaAnalyticsMediationRewardedAds reward(game, service);
  brisvane::IMediationAdActionParams p;
  p.Placement = "x";
  // The casts give both list elements the same pointer type, without which the type of the braced
  // list could not be deduced.
  for (brisvane::IAnalyticsMediationAds* ads : {static_cast<brisvane::IAnalyticsMediationAds*>(&inter),
                                                 static_cast<brisvane::IAnalyticsMediationAds*>(&reward)}) {
    ads->SendAdRequested(p);
    ads->SendAdLoaded(p);
    ads->SendAdLoadFailed(p);
    ads->SendAdShow(p);
    ads->SendAdShowFailed(p);
    ads->SendAdNeeded(p);
    ads->SendAdFullyWatched(p);
    ads->SendAdClosed(p);
    ads->SendAdClicked(p);
    ads->SendAdTryShow(p);
    ads->SendAdImpressionReceived(p);
  }
  // Of the eleven calls on each reporter only the last two send an event. Two reporters with two
  // events each make four events, and the four flushes show that the silent calls do not flush.
  EXPECT_EQ(Names(), (std::vector<std::string>{"ad_inter_try_show", "ad_inter_ilrd", "ad_reward_try_show", "ad_reward_ilrd"}));
  EXPECT_EQ(client->sendEventsBufferCalls, 4);
}

TEST_F(AppMetricaTest, PurchaseMaskAndRenamedEvents) {
  brisvane::AppMetricaPurchasesAnalytics purchases(service);
  // With this mask, just one of the five calls below gets through, the successful purchase. The
  // other four return without an event.
  purchases.SetFilter(2);
  purchases.LogStoreShow();
  purchases.LogOfferShow("t", "o", "p");
  purchases.LogPurchaseInit("shop", "sku", "Gems", "USD", "4.50", "4.50");
  purchases.LogPurchaseSuccess("shop", "tr", "sku", "Gems", "c", "USD", "4.50", "4.50", "r", false, "", "", "");
  purchases.LogPurchaseError("shop", "e", "sku", "Gems", "USD", "4.50", "4.50");
  EXPECT_EQ(Names(), std::vector<std::string>{"purchase_success"});
}

TEST_F(AppMetricaTest, DeepLinkOnlyForAppsFlyerInAnyCase) {
  brisvane::AppMetricaDeeplinkAnalytics deepLink(service);
  VariantMap link{{"deep_link_value", "promo"}};
  deepLink.SendDeepLinkReceived("APPSFLYER", link);
  deepLink.SendDeepLinkReceived("GameAnalytics", link);
  // The whole name is compared, not its beginning, so a trailing character is enough to refuse it.
  // Letter case is ignored, and the event name is in lower case even for "APPSFLYER".
  deepLink.SendDeepLinkReceived("appsflyer2", link);
  EXPECT_EQ(Names(), std::vector<std::string>{"appsflyer_deeplink_received"});
  // Unlike level and ad reports, a deep link is not followed by a forced send.
  EXPECT_EQ(client->sendEventsBufferCalls, 0);
}

TEST_F(AppMetricaTest, ActivatesWithTheKeyAndTheExternalLogSwitch) {
  brisvane::Brisvane::Settings().appMetricaSettings.emplace();
  brisvane::Brisvane::Settings().appMetricaSettings->_appMetricaApiKey = "key-123";
  // Binds a pointer that owns nothing: the shared pointer shares an empty owner and merely points
  // at the settings object. The settings must therefore stay in place for as long as the service
  // uses them, and must be filled before this line takes their address.
  brisvane::Brisvane::ServiceLocator().Bind<brisvane::AppMetricaSettings>().FromInstance(
      std::shared_ptr<brisvane::AppMetricaSettings>(std::shared_ptr<void>(), &*brisvane::Brisvane::Settings().appMetricaSettings));
  // Must come before Initialize, because this is where the service gets hold of the bound settings
  // with the key.
  service->ResolveDependencies(brisvane::Brisvane::ServiceLocator());
  service->Initialize(false);
  ASSERT_TRUE(client->activatedWith);
  EXPECT_EQ(client->activatedWith->apiKey, "key-123");
  EXPECT_FALSE(log.Contains("key-123")) << "the key is never logged";
}

}  // namespace
