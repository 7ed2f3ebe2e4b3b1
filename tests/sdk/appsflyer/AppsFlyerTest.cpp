/*
 * Tests the AppsFlyer adapters against a local client: conversion data, deep links, milestone
 * events, cross-promotion clicks and the start of the service. Incoming data enter through the
 * static AppsFlyerEvents, which parses them and passes them to the conversion source and to the
 * combined deep link callbacks. Outgoing events go to a fake service or to the client, whose calls
 * are recorded. Since AppsFlyerEvents, the client and the reachability are process-wide, the
 * fixture resets them on both sides of a test or restores them at its end.
 */
#include <gtest/gtest.h>

#include "clients/appsflyer/LocalAppsFlyerSdk.h"
#include "engine/net/Reachability.h"
#include "engine/net/UrlOpener.h"
#include "engine/prefs/PlayerPrefs.h"
#include "sdk/analytics/AnalyticsMediationAdsService.h"
#include "sdk/appsflyer/AppsFlyerAnalyticsGame.h"
#include "sdk/appsflyer/AppsFlyerAnalyticsMediationAds.h"
#include "sdk/appsflyer/AppsFlyerAnalyticsService.h"
#include "sdk/appsflyer/AppsFlyerConversionSource.h"
#include "sdk/appsflyer/AppsFlyerCrossPromoClickProcessor.h"
#include "sdk/appsflyer/AppsFlyerEvents.h"
#include "tests/sdk/analytics/FakeAnalytics.h"
#include "tests/sdk/core/SdkFixture.h"
#include "sdk/appsflyer/AppsFlyerSettings.h"
#include "sdk/core/Settings.h"

namespace {

using brisvane::AppsFlyerEvents;
using brisvane::Variant;
using brisvane::VariantMap;

class AppsFlyerTest : public sdk_testing::SdkFixture {
 protected:
  void SetUp() override {
    SdkFixture::SetUp();
    // Drops data and callbacks kept from an earlier test. Otherwise a combined deep link that is
    // already complete would answer a new registration at once.
    AppsFlyerEvents::Reset();
    sdk = clients::AppsFlyerSdk::ResetLocal();
    engine::UrlOpener::ClearOpened();
  }
  void TearDown() override {
    AppsFlyerEvents::Reset();
    clients::AppsFlyerSdk::ResetLocal();
    // One test switches the network off; this puts it back for whatever runs next.
    engine::Reachability::Set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    SdkFixture::TearDown();
  }
  std::shared_ptr<clients::LocalAppsFlyerSdk> sdk;
};

TEST_F(AppsFlyerTest, ConversionDataPassOnceSortedAndWithoutAdvertisingIds) {
  brisvane::AppsFlyerConversionSource source;
  std::vector<VariantMap> received;
  auto connection1 = source.OnConversionDataReceived.Add([&](brisvane::IConversionSource*, const VariantMap& d) { received.push_back(d); });

  AppsFlyerEvents::OnConversionDataSuccess(R"({"b":1,"A":"x","idfa":"i","c":true,"is_first_launch":true})");
  // Differs from the first call only in is_first_launch. That flag is left out of the comparison,
  // so the data count as already seen.
  AppsFlyerEvents::OnConversionDataSuccess(R"({"b":1,"A":"x","idfa":"i","c":true,"is_first_launch":false})");
  ASSERT_EQ(received.size(), 1u) << "the same data on a later launch, first-launch flag aside, is not passed on again";
  std::vector<std::string> keys;
  for (const auto& [k, _] : received[0]) keys.push_back(k);
  // The payload starts with "b", but the keys come out sorted, and the advertising id "idfa" is
  // gone.
  EXPECT_EQ(keys, (std::vector<std::string>{"A", "b", "c", "is_first_launch"}));

  // Wipes the stored hash, so the next data cannot be refused as a repeat and only the removal of
  // advertising ids can stop them.
  engine::PlayerPrefs::DeleteAll();
  // Both keys are advertising ids, the first even in upper case. Nothing is left after their
  // removal, so no callback runs and no hash is stored.
  AppsFlyerEvents::OnConversionDataSuccess(R"({"IDFA":"i","advertising_id":"g"})");
  EXPECT_EQ(received.size(), 1u);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(brisvane::AppsFlyerConversionSource::ConversionHashKey));

  // Valid JSON, but an array and not an object. It is logged as a parse error, and no exception
  // reaches the caller.
  AppsFlyerEvents::OnConversionDataSuccess("[1,2]");
  EXPECT_TRUE(log.Contains("AppsFlyerEvents: Error while parsing ConversionData! ConversionData: [1,2]; Exception:"));
}

TEST_F(AppsFlyerTest, CombinedDeepLinkPrefersNonEmptyDeepLinkValues) {
  brisvane::AppsFlyerConversionSource source;  // a subscriber, so conversion data are read
  std::vector<std::string> combined;
  // Registered before either part has arrived. The callback waits for both the deep link and the
  // conversion data and then runs once, which is why the list ends up with a single entry.
  AppsFlyerEvents::RegisterCombinedDeepLinkDataCallback([&](const brisvane::ICombinedDeepLinkData& d) {
    combined.push_back(d["campaign"]->AsString() + "/" + d["media"]->AsString());
  });
  clients::DeepLinkEventsArgs args;
  args.status = clients::DeepLinkStatus::FOUND;
  args.deepLink = nlohmann::ordered_json{{"campaign", ""}, {"media", "y"}};
  AppsFlyerEvents::OnDeepLinkReceived(args);
  AppsFlyerEvents::OnConversionDataSuccess(R"({"campaign":"x","media":"z","af_status":"non-organic","is_first_launch":"true"})");
  // Traced by key: the deep link has no campaign text, so "x" is taken from the conversion data;
  // for media it has "y", which wins over "z".
  EXPECT_EQ(combined, (std::vector<std::string>{"x/y"}));
  const auto& data = AppsFlyerEvents::CombinedDeepLinkData();
  // The flag came as the text "true" here, not as a JSON boolean, and is still read as true.
  EXPECT_EQ(data.IsFirstLaunch(), true);
  EXPECT_EQ(data.IsNonOrganicInstall(), false) << "the status is compared case-sensitively";
  EXPECT_NE(data.ToString().find("IsFirstLaunch: True; IsNonOrganicInstall: False; CombinedDeepLink: {"), std::string::npos);

  bool late = false;
  AppsFlyerEvents::RegisterCombinedDeepLinkDataCallback([&](const brisvane::ICombinedDeepLinkData&) { late = true; });
  EXPECT_TRUE(late) << "once ready, a registration is answered at once";
}

TEST_F(AppsFlyerTest, MilestonesFollowTheCountsAndLevels) {
  auto sink = std::make_shared<analytics_testing::FakeAnalyticsService>();
  auto ads = std::make_shared<brisvane::AnalyticsMediationAdsService>();
  brisvane::AppsFlyerAnalyticsMediationAds reporter(ads, sink);
  brisvane::IMediationAdActionParams p;
  p.AdType = brisvane::AdType::RewardedVideo;
  for (int i = 0; i < 15; ++i) {
    // The reporter is not registered with the ads service and does no counting itself, so the
    // count has to be raised before each report, as the service would do.
    ads->IncreaseFullViewsCount(brisvane::AdType::RewardedVideo, 1);
    reporter.SendAdFullyWatched(p);
  }
  p.AdType = brisvane::AdType::Interstitial;
  for (int i = 0; i < 15; ++i) {
    ads->IncreaseFullViewsCount(brisvane::AdType::Interstitial, 1);
    reporter.SendAdFullyWatched(p);
  }
  std::vector<std::string> names;
  for (const auto& e : sink->sent) names.push_back(e.name);
  // Each ad type is watched fifteen times. Rewarded ads have milestones at 5 and 10 but none at
  // 15, while interstitials report at 5, 10 and 15.
  EXPECT_EQ(names, (std::vector<std::string>{"af_ad_reward5", "af_ad_reward10", "af_ad_interstitial5", "af_ad_interstitial10",
                                             "af_ad_interstitial15"}));

  sink->sent.clear();
  auto games = std::make_shared<brisvane::AnalyticsGameService>();
  brisvane::AppsFlyerAnalyticsGame milestone(games, sink, brisvane::AnalyticsOverridableModule::AppsFlyer);
  brisvane::AppsFlyerAnalyticsGameNew every(games, sink);
  // Level 10 is a milestone, so both reporters send. Level 12 is not, so only the second one does.
  // Level 15 is lost and neither sends, which makes three events.
  for (auto [level, won] : {std::pair{10, true}, {12, true}, {15, false}}) {
    milestone.NotifyLevelCompleted(level, "", won, nullptr);
    every.NotifyLevelCompleted(level, "", won, nullptr);
  }
  ASSERT_EQ(sink->sent.size(), 3u);
  EXPECT_EQ(sink->sent[0].name, "af_level_achieved10");
  EXPECT_EQ(sink->sent[1].name, "af_level_achieved");
  // This reporter keeps one event name for all levels and carries the level as a number in
  // af_level; the milestone reporter puts it into the name.
  EXPECT_EQ(sink->sent[1].properties, (VariantMap{{"af_level", 10}}));
  EXPECT_EQ(sink->sent[2].properties, (VariantMap{{"af_level", 12}}));
}

TEST_F(AppsFlyerTest, OfflineClickOpensAnEncodedFallbackLink) {
  brisvane::Brisvane::Settings().appsFlyerSettings.emplace();
  brisvane::Brisvane::Settings().appsFlyerSettings->_promotionLinkHost = "promote.example";
  engine::Reachability::Set(engine::NetworkReachability::NotReachable);
  brisvane::AppsFlyerCrossPromoClickProcessor processor;
  brisvane::ICrossPromoAdActionParams ad;
  ad.PlatformAppId = "com.other/app";
  ad.CampaignName = "spring sale&more";
  ad.AdTypeName = "Banner";
  ad.CreativeName = "c";
  ad.CreativeId = "7";
  processor.OnClick(ad);
  // The client is told about the click even without a network. Opening the fallback link is an
  // additional step.
  EXPECT_EQ(sdk->Methods().back(), "attributeAndOpenStore");
  ASSERT_EQ(engine::UrlOpener::Opened().size(), 1u);
  // The values are percent-encoded: "/" becomes %2F, the space %20 and "&" %26. Left as they are,
  // the slash would split the path and the ampersand would start a new parameter in the middle of
  // the campaign name.
  EXPECT_EQ(engine::UrlOpener::Opened()[0],
            "https://promote.example/com.other%2Fapp?af_adset=Banner&af_ad=c&af_ad_id=7&af_campaign=spring%20sale%26more&af_siteid=Quiver");

  engine::UrlOpener::ClearOpened();
  // With "/" and "?" in the host setting, the app id would end up in the query of the link instead
  // of its path. The setting is refused as a whole and not trimmed to its first part.
  brisvane::Brisvane::Settings().appsFlyerSettings->_promotionLinkHost = "evil.example/x?";
  processor.OnClick(ad);
  EXPECT_TRUE(engine::UrlOpener::Opened().empty()) << "a host setting that is not a host name opens nothing";
}

TEST_F(AppsFlyerTest, ServiceStartsTheClientAndConversionArrivesOnTheMainThread) {
  brisvane::Brisvane::Settings().appsFlyerSettings.emplace();
  brisvane::Brisvane::Settings().appsFlyerSettings->_appsFlyerAndroidDevKey = "dev-key-from-settings";
  auto service = std::make_shared<brisvane::AppsFlyerAnalyticsService>();
  service->ResolveDependencies(brisvane::Brisvane::ServiceLocator());
  service->PreInitialize();
  brisvane::AppsFlyerConversionSource source;
  int received = 0;
  auto connection2 = source.OnConversionDataReceived.Add([&](brisvane::IConversionSource*, const VariantMap&) { ++received; });
  // The answer is prepared before the start, because the client delivers it from its own thread
  // once it is running.
  sdk->ScriptConversionData(R"({"af_status":"Organic"})");
  service->Initialize(false);
  EXPECT_EQ(sdk->DevKey(), "dev-key-from-settings");
  // The order matters: the client gets its consent data after it is set up and before it is
  // started.
  EXPECT_EQ(sdk->Methods(), (std::vector<std::string>{"setIsDebug", "initSDK", "setConsentData", "startSDK"}));
  EXPECT_EQ(received, 0) << "the answer comes from the client's thread, not inline";
  // Two steps are needed. WaitIdle lets the client's thread finish, and the Tick then runs the
  // queued answer on the main thread.
  sdk->WaitIdle();
  engine.Tick();
  EXPECT_EQ(received, 1);

  service->SendEvent("e", VariantMap{{"n", 5}, {"b", true}, {"skip", nullptr}}, true);
  const auto args = sdk->Calls().back().args;
  // The client takes text values only: 5 becomes "5", true becomes "True", and the null entry is
  // left out instead of being sent as an empty text.
  EXPECT_EQ(args["values"].dump(), R"({"n":"5","b":"True"})");
}

}  // namespace
