/*
 * Exercises the analytics base classes through thin concrete subclasses and looks at the events
 * that the fake service collects in its sent list. Most tests call a reporter directly and then
 * compare event names and properties. Others also move the virtual clock, send a level start
 * through the shared game service, or rebuild the ads service to imitate a second run. Watch
 * counts persist in PlayerPrefs, so the fixture clears them before and after each test.
 */
#include <gtest/gtest.h>

#include "FakeAnalytics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "sdk/analytics/AbstractAnalyticsAdMediations.h"
#include "sdk/analytics/AbstractAnalyticsCrossPromoBannerAdsWithCounters.h"
#include "sdk/analytics/AbstractAnalyticsInAppPurchases.h"
#include "sdk/analytics/AbstractAnalyticsMediationAds.h"
#include "sdk/analytics/AbstractAnalyticsMediationBannerAdsWithCounters.h"
#include "sdk/analytics/AbstractAnalyticsMediationInterAdsWithCounters.h"
#include "sdk/analytics/AbstractAnalyticsMediationRewardedAdsWithCounters.h"
#include "sdk/analytics/AbstractUserAnalytics.h"
#include "sdk/analytics/AnalyticsGameService.h"
#include "sdk/analytics/AnalyticsMediationAdsService.h"
#include "sdk/core/Brisvane.h"
#include "support/LogCapture.h"

namespace {

using analytics_testing::FakeAnalyticsService;
using brisvane::AdType;
using brisvane::IMediationAdActionParams;
using brisvane::Variant;

// Adds nothing but the inherited constructors, as do Rewarded and Banner below, so the tests see
// the base class's own behaviour.
class Inter final : public brisvane::AbstractAnalyticsMediationInterAdsWithCounters {
  using AbstractAnalyticsMediationInterAdsWithCounters::AbstractAnalyticsMediationInterAdsWithCounters;
};
class Rewarded final : public brisvane::AbstractAnalyticsMediationRewardedAdsWithCounters {
  using AbstractAnalyticsMediationRewardedAdsWithCounters::AbstractAnalyticsMediationRewardedAdsWithCounters;
};
class Banner final : public brisvane::AbstractAnalyticsMediationBannerAdsWithCounters {
  using AbstractAnalyticsMediationBannerAdsWithCounters::AbstractAnalyticsMediationBannerAdsWithCounters;
};

// The milestone rule an adapter applies to fully watched rewarded videos.
class Milestones final : public brisvane::AbstractAnalyticsMediationAds {
 public:
  using AbstractAnalyticsMediationAds::AbstractAnalyticsMediationAds;
  // The word override is special only in certain positions, so it is a legal member name. While it
  // is empty, the every-fifth rule applies.
  std::optional<std::set<int>> override;
  void SendAdFullyWatched(const IMediationAdActionParams&) override {
    // The ads service holds its reporters, so the reference back to it is weak and the two do not
    // keep each other alive. The lock succeeds here because the service itself is making the call.
    auto service = mediationAdsService.lock();
    // The count already includes the video just watched, so the fifth one reads 5.
    const int count = service->GetFullViewsCount(AdType::RewardedVideo);
    if (IsShouldNotify(count, 50, override ? &*override : nullptr)) analytics->SendEvent("rewarded_milestone", {{"count", count}}, false);
  }
};

// The cached flag becomes the result type: Success for an ad that was ready, NotAvailable
// otherwise. The needed events turn it into ad_in_cache, which is 1 for Success.
IMediationAdActionParams Ad(AdType type, std::string placement = "p", bool cached = true) {
  IMediationAdActionParams p;
  p.AdType = type;
  p.MediationName = "Max";
  p.AdNetworkName = "net";
  p.Placement = std::move(placement);
  p.CreativeId = "c1";
  p.ActionResultType = cached ? brisvane::AdActionResultType::Success : brisvane::AdActionResultType::NotAvailable;
  return p;
}

class AnalyticsBasesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    brisvane::Brisvane::Reset();
    engine::PlayerPrefs::DeleteAll();
  }
  void TearDown() override {
    brisvane::Brisvane::Reset();
    engine::PlayerPrefs::DeleteAll();
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& e : service->sent) out.push_back(e.name);
    return out;
  }
  // Needs at least one sent event, since back() on an empty list is undefined. The reference stays
  // good only until the list is next changed.
  const brisvane::VariantMap& Last() const { return service->sent.back().properties; }

  testing_support::LogCapture log;
  std::unique_ptr<engine::VirtualClock> ownedClock = std::make_unique<engine::VirtualClock>();
  // Members are initialized in declaration order, so the raw pointer is taken before the next line
  // moves the clock into the engine. Swapping the two lines would leave it null. It stays valid as
  // long as the engine owns the clock.
  engine::VirtualClock* clock = ownedClock.get();
  engine::Engine engine{std::move(ownedClock)};
  std::shared_ptr<FakeAnalyticsService> service = std::make_shared<FakeAnalyticsService>();
  std::shared_ptr<brisvane::AnalyticsGameService> game = std::make_shared<brisvane::AnalyticsGameService>();
};

TEST_F(AnalyticsBasesTest, WatchMilestonesCountAcrossRunsEveryFifthOrTheOverride) {
  // The arguments are the count, an upper limit and an optional set. Without a set, 5 passes as a
  // multiple of five, 6 does not, and 55 is a multiple but lies above the limit of 50. With the
  // set {1, 3} only membership counts here, so 3 passes and 5 fails.
  EXPECT_TRUE(brisvane::AbstractAnalyticsMediationAds::IsShouldNotify(5, 50, nullptr));
  EXPECT_FALSE(brisvane::AbstractAnalyticsMediationAds::IsShouldNotify(6, 50, nullptr));
  EXPECT_FALSE(brisvane::AbstractAnalyticsMediationAds::IsShouldNotify(55, 50, nullptr));
  const std::set<int> only{1, 3};
  EXPECT_TRUE(brisvane::AbstractAnalyticsMediationAds::IsShouldNotify(3, 50, &only));
  EXPECT_FALSE(brisvane::AbstractAnalyticsMediationAds::IsShouldNotify(5, 50, &only));

  // Three rewarded videos in one run, two in the next: the fifth reaches the milestone.
  for (int run = 0, watched = 3; run < 2; ++run, watched = 2) {
    // A new service stands for a restarted application, and the total carries over only through
    // PlayerPrefs. The first run counts 1 to 3 and the second 4 and 5, so just the last video
    // sends an event.
    auto ads = std::make_shared<brisvane::AnalyticsMediationAdsService>();
    ads->AddAnalyticsAds(std::make_shared<Milestones>(ads, service), AdType::RewardedVideo);
    for (int i = 0; i < watched; ++i) ads->SendAdFullyWatched(Ad(AdType::RewardedVideo));
  }
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Brisvane.RewardedVideoCount"), 5);
  ASSERT_EQ(service->sent.size(), 1u);
  EXPECT_EQ(service->sent[0].properties, (brisvane::VariantMap{{"count", 5}}));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Brisvane.InterstitialVideoCount"), 0);
}

TEST_F(AnalyticsBasesTest, RetryAndNumberOfInterstitialAndBanner) {
  Inter inter(service, game);
  for (int i = 0; i < 2; ++i) inter.SendAdLoadFailed(Ad(AdType::Interstitial));
  inter.SendAdLoaded(Ad(AdType::Interstitial));
  ASSERT_EQ(Names(), (std::vector<std::string>{"ad_inter_response_error", "ad_inter_response_error", "ad_inter_response"}));
  // Each report carries the number of failures before it: the first failure says 0, the second 1,
  // and the load that follows says 2.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(*service->sent[i].properties.Find("retry"), Variant(i)) << i;
  EXPECT_EQ(Last(), (brisvane::VariantMap{{"med", "Max"}, {"ad_network", "net"}, {"num", 1}, {"retry", 2}, {"revenue", 0.0},
                                          {"creative_id", "c1"}}));
  inter.SendAdShow(Ad(AdType::Interstitial));
  // Showing the ad leaves the retry count alone. After the close below it is back to 0, and the
  // next ad's number is 2.
  EXPECT_EQ(inter.Retry(), 2);
  inter.SendAdClosed(Ad(AdType::Interstitial));
  EXPECT_EQ(service->sent.back().name, "ad_inter_close");
  EXPECT_EQ(inter.Retry(), 0);
  EXPECT_EQ(inter.Number(), 2);
  inter.SendAdFullyWatched(Ad(AdType::Interstitial));  // not an interstitial event
  EXPECT_EQ(service->sent.back().name, "ad_inter_close");

  service->sent.clear();
  Banner banner(service, game);
  banner.SendAdLoadFailed(Ad(AdType::Banner));
  banner.SendAdLoaded(Ad(AdType::Banner));
  // A banner moves on as soon as it has loaded: the retry count is back to 0 and the number is
  // already 2, where the interstitial reached that point only after closing.
  EXPECT_EQ(banner.Retry(), 0);
  EXPECT_EQ(banner.Number(), 2);
  banner.SendAdShow(Ad(AdType::Banner, "bottom"));
  // A banner has no needed event, so five calls give four names. Showing and closing share
  // ad_banner_visible and differ in the visible property.
  banner.SendAdNeeded(Ad(AdType::Banner));
  banner.SendAdClosed(Ad(AdType::Banner, "bottom"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"ad_banner_response_error", "ad_banner_response", "ad_banner_visible", "ad_banner_visible"}));
  EXPECT_EQ(Last(), (brisvane::VariantMap{{"visible", "off"}, {"placement", "bottom"}}));
  // Calls that have no event for their ad type must be dropped quietly and not be sent on without
  // a name.
  EXPECT_FALSE(log.Contains("has empty event name"));
}

// One row of the throttle table: two needed reports for the same ad type, what happens between
// them, and how many events should come out.
struct NeededCase {
  const char* name;
  AdType type;
  double gapSeconds;
  // The first report is always made with a cached ad, so false here makes the second one differ in
  // cache state.
  bool secondCached;
  bool levelReportBetween;
  size_t expectedEvents;
};

class NeededThrottle : public AnalyticsBasesTest, public ::testing::WithParamInterface<NeededCase> {};

TEST_P(NeededThrottle, SameMediationPlacementAndCacheStateWithinTheDelaySendsOnce) {
  const NeededCase& c = GetParam();
  std::unique_ptr<brisvane::AbstractAnalyticsMediationAdsWithCounters> ads;
  if (c.type == AdType::Interstitial) ads = std::make_unique<Inter>(service, game);
  else ads = std::make_unique<Rewarded>(service, game);
  ads->SendAdNeeded(Ad(c.type));
  // Lets virtual time pass, so a row with a gap of 61 seconds does not really wait.
  engine.Simulate(c.gapSeconds);
  // A level start reaches the reporter through the game service and ends the throttling early,
  // even if the delay has not run out.
  if (c.levelReportBetween) game->NotifyLevelStart(3, "3", nullptr);
  ads->SendAdNeeded(Ad(c.type, "p", c.secondCached));
  EXPECT_EQ(service->sent.size(), c.expectedEvents);
  EXPECT_EQ(*service->sent[0].properties.Find("ad_in_cache"), Variant(1));
  const std::string expectedName = c.type == AdType::Interstitial ? "ad_inter_needed" : "ad_reward_needed";
  EXPECT_EQ(service->sent[0].name, expectedName);
}

// Interstitials are held back for 15 seconds and rewarded videos for 60. A gap of 10 gives one
// event for either type, while 20 and 61 give two. The last two rows stay inside the delay and
// still send twice, because the cache state changed or a level started.
INSTANTIATE_TEST_SUITE_P(
    Table, NeededThrottle,
    ::testing::Values(NeededCase{"InterWithin15s", AdType::Interstitial, 10, true, false, 1},
                      NeededCase{"InterAfter15s", AdType::Interstitial, 20, true, false, 2},
                      NeededCase{"RewardedWithin60s", AdType::RewardedVideo, 10, true, false, 1},
                      NeededCase{"RewardedAfter60s", AdType::RewardedVideo, 61, true, false, 2},
                      NeededCase{"CacheStateChanged", AdType::Interstitial, 10, false, false, 2},
                      NeededCase{"LevelReportBetween", AdType::RewardedVideo, 10, true, true, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The reporter listens to the game service, which lives longer. The inner scope destroys the
// reporter first, and the test passes if the later level start does not touch it.
TEST_F(AnalyticsBasesTest, AReporterOutlivedByTheGameServiceIsForgotten) {
  { Rewarded gone(service, game); }
  game->NotifyLevelStart(1, "1", nullptr);  // must not reach the destroyed reporter's log
  SUCCEED();
}

TEST_F(AnalyticsBasesTest, CustomAdapterAndCrossPromoReports) {
  struct Mediations final : brisvane::AbstractAnalyticsAdMediations {
    using AbstractAnalyticsAdMediations::AbstractAnalyticsAdMediations;
  } mediations(service);
  brisvane::ICustomAdapterRequestAdData request;
  request.Mediation = "Max";
  request.Adapter = "Bid";
  request.AdType = AdType::InGameAds;
  request.Time = 1.25f;
  // The caller's extra data repeats the key "med". The built-in value "Max" has to win, while
  // "extra" is passed on unchanged.
  request.Data = {{"med", "ignored"}, {"extra", 7}};
  mediations.SendCustomAdapterAdRequestSuccess(request);
  EXPECT_EQ(service->sent.back().name, "custom_ad_ingameads_response");
  // The time of 1.25 is sent as text with three decimals.
  EXPECT_EQ(Last(), (brisvane::VariantMap{{"med", "Max"}, {"adapter", "Bid"}, {"time", "1.250"}, {"extra", 7}}));
  // A type with no name of its own still gives a complete event name, with "unknown" in the type's
  // place.
  request.AdType = AdType::None;
  mediations.SendCustomAdapterAdRequestTimeout(request);
  EXPECT_EQ(service->sent.back().name, "custom_ad_unknown_response_timeout");
  mediations.SendMediationInit("Max", "12.1");
  EXPECT_EQ(service->sent.back().name, "med_sdk_init");
  EXPECT_TRUE(service->sent.back().force);

  struct CrossBanner final : brisvane::AbstractAnalyticsCrossPromoBannerAdsWithCounters {
    using AbstractAnalyticsCrossPromoBannerAdsWithCounters::AbstractAnalyticsCrossPromoBannerAdsWithCounters;
  } banner(service);
  brisvane::ICrossPromoAdActionParams cp;
  cp.CreativeId = "cr";
  cp.SourceType = "web";
  std::vector<int> nums;
  for (int i = 0; i < 3; ++i) {
    banner.SendAdShow(cp);
    nums.push_back(Last().Find("num")->AsInt());
    // A click repeats the number of the banner last shown and does not advance it, so the numbers
    // run 1, 2, 2 for the click, then 3.
    if (i == 1) {
      banner.SendAdClicked(cp);
      EXPECT_EQ(service->sent.back().name, "ad_banner_click");
      nums.push_back(Last().Find("num")->AsInt());
    }
  }
  EXPECT_EQ(nums, (std::vector<int>{1, 2, 2, 3}));
}

struct PurchaseFilterCase {
  const char* name;
  // Holds one bit for each of the three purchase events: click, success and failure. A missing bit
  // suppresses that event.
  int mask;
  std::vector<std::string> sent;
};

class PurchaseFilter : public AnalyticsBasesTest, public ::testing::WithParamInterface<PurchaseFilterCase> {};

TEST_P(PurchaseFilter, MaskBlocksOnlyThePurchaseEventsWhoseBitIsMissing) {
  struct Purchases final : brisvane::AbstractAnalyticsInAppPurchases {
    using AbstractAnalyticsInAppPurchases::AbstractAnalyticsInAppPurchases;
  } purchases(service);
  purchases.SetFilter(GetParam().mask);
  // Store and offer events do not depend on the mask, so they are expected in every row, even with
  // a mask of 0.
  purchases.LogStoreShow();
  purchases.LogOfferShow("t", "o", "p");
  purchases.LogPurchaseInit("shop", "sku1", "Coins", "EUR", "1,99 €", "2.1");
  purchases.LogPurchaseSuccess("shop", "tr", "sku1", "Coins", "Consumable", "EUR", "1,99 €", "2.1", "r", false, "k", "s", "j");
  purchases.LogPurchaseError("shop", "cancelled", "sku1", "Coins", "EUR", "1,99 €", "2.1");
  EXPECT_EQ(Names(), GetParam().sent);
}

// Mask 7 lets all five events through. Click and failure without success drop only iap_buy_ok, and
// 0 leaves just the store and offer events.
INSTANTIATE_TEST_SUITE_P(
    Table, PurchaseFilter,
    ::testing::Values(
        PurchaseFilterCase{"All", 7, {"iap_open_store", "iap_offer", "iap_buy", "iap_buy_ok", "iap_buy_error"}},
        PurchaseFilterCase{"ClickAndFailed", brisvane::PurchaseEventsMask::PurchaseClick | brisvane::PurchaseEventsMask::PurchaseFailed,
                           {"iap_open_store", "iap_offer", "iap_buy", "iap_buy_error"}},
        PurchaseFilterCase{"None", 0, {"iap_open_store", "iap_offer"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsBasesTest, PurchaseSuccessCarriesItsKeysInOrder) {
  struct Purchases final : brisvane::AbstractAnalyticsInAppPurchases {
    using AbstractAnalyticsInAppPurchases::AbstractAnalyticsInAppPurchases;
  } purchases(service);
  // Only seven of the thirteen arguments become properties. The product type, the "r" argument,
  // the flag and the last three strings are not part of the event.
  purchases.LogPurchaseSuccess("shop", "tr", "sku1", "Coins", "Consumable", "EUR", "1,99", "2.1", "r", true, "k", "s", "j");
  EXPECT_EQ(Last(), (brisvane::VariantMap{{"placement", "shop"}, {"tr_id", "tr"}, {"sku", "sku1"}, {"product", "Coins"},
                                          {"cur", "EUR"}, {"amt_cur", "1,99"}, {"amt_usd", "2.1"}}));
}

TEST_F(AnalyticsBasesTest, ForegroundReportsTheMonotonicBackgroundTimeOnlyAfterABackground) {
  struct User final : brisvane::AbstractUserAnalytics {
    using AbstractUserAnalytics::AbstractUserAnalytics;
  } user(service);
  user.SendAppForeground();  // nothing noted: no event, no nonsense duration
  EXPECT_TRUE(service->sent.empty());

  // Moves the clock away from its start, so a duration measured from there would differ from one
  // measured from the move to the background.
  engine.StepFrames(5);
  user.SendAppBackground();
  // Makes the next frame last 12.345 seconds, so the single tick stands for the whole time in the
  // background.
  clock->SetFrameLength(12.345);
  engine.Tick();
  user.SendAppForeground();
  ASSERT_EQ(service->sent.size(), 1u);
  EXPECT_EQ(service->sent[0].name, "app_fg");
  // The duration is sent as a float with two decimals, so 12.345 arrives as 12.34.
  EXPECT_EQ(*Last().Find("time_in_bg"), Variant(12.34f));
  // The first return uses up the noted background time, so another return without a new background
  // has nothing to report.
  user.SendAppForeground();  // a second return without a background
  EXPECT_EQ(service->sent.size(), 1u);
}

}  // namespace
