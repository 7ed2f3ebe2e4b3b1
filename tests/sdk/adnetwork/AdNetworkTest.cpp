#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "clients/admediation/LocalAdMediationSdk.h"
#include "clients/prebid/LocalPrebidSdk.h"
#include "engine/net/Reachability.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "sdk/adnetwork/AppLovinFullScreenModules.h"
#include "sdk/adnetwork/AppLovinInstaller.h"
#include "sdk/advertising/BrisvaneAdvertising.h"
#include "sdk/core/Brisvane.h"
#include "sdk/core/ModuleEntry.h"
#include "sdk/mediationads/AdvertisingConfiguration.h"
#include "support/LogCapture.h"
#include "sdk/core/Settings.h"

namespace {

using brisvane::AdActionResultType;
using brisvane::AdType;
using brisvane::Brisvane;
using brisvane::BrisvaneAdvertising;
using clients::LocalAdMediationSdk;
using clients::LocalPrebidSdk;

// These ids must equal the unit ids in the settings asset; the start-up test compares them with
// what the network SDK was given.
const std::string kRewarded = "rewarded-android-unit";
const std::string kInter = "interstitial-android-unit";
const std::string kBanner = "banner-android-unit";

// Only the advertising modules, over the shipped settings asset, on the local SDK stand-ins.
class AdNetworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Brisvane::Reset();
    engine::PlayerPrefs::DeleteAll();
    sdk = std::make_shared<LocalAdMediationSdk>();
    prebid = std::make_shared<LocalPrebidSdk>();
    clients::AdMediationSdk::Use(sdk);
    clients::PrebidSdk::Use(prebid);
    // These switches must be set before Start(), which configures the modules and begins
    // initialisation.
    auto& core = Brisvane::Settings().coreSettings;
    core.IsPrivacyPolicyEnabled = false;
    core.IsAttEnabled = false;
    core.IsAnalyticsEnabled = false;
  }
  void TearDown() override {
    Brisvane::Reset();  // drops the facade, and with it the listeners of this test
    BrisvaneAdvertising::ResetStatics();
    clients::AdMediationSdk::Use(nullptr);
    clients::PrebidSdk::Use(nullptr);
  }
  void Start() {
    // Static, so the table outlives this call even if the core keeps referring to it. Initialize()
    // only begins start-up; tests must tick the engine until IsInitialized() turns true.
    static const brisvane::ModuleEntry entries[] = {
        {"advertising", &brisvane::AdvertisingConfiguration::Configure},
        {"adnetwork", &brisvane::AppLovinAdvertisingConfiguration::Configure},
    };
    Brisvane::ConfigureModules(entries);
    Brisvane::Initialize();
  }
  // Bounded: ticks until `done` or the frame budget is spent.
  template <class F>
  bool TickUntil(F done, int frames = 2000) {
    // The condition is checked before each tick, so one that already holds costs no frame. The
    // check after the loop covers the result of the last tick.
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      engine.Tick();
    }
    return done();
  }
  // A failed ASSERT in here leaves only this helper, and the calling test continues. The two extra
  // frames let tick-driven code run once more after the SDK reports its ads ready.
  void StartAndLoad() {
    Start();
    ASSERT_TRUE(TickUntil([] { return Brisvane::IsInitialized(); }));
    ASSERT_TRUE(TickUntil([&] { return sdk->IsRewardedAdReady(kRewarded) && sdk->IsInterstitialReady(kInter); }));
    engine.StepFrames(2);
  }

  testing_support::LogCapture log;
  engine::Engine engine;
  std::shared_ptr<LocalAdMediationSdk> sdk;
  std::shared_ptr<LocalPrebidSdk> prebid;
};

TEST_F(AdNetworkTest, StartUpWaitsForTheNetworkSdkAndLoadsEveryUnit) {
  // The SDK answers after 2 s, so after 1 s start-up must still be waiting. The consent checks
  // below compare optionals, which tells a value of false from one that was never set.
  sdk->initScript.latency = 2.f;
  Start();
  engine.Simulate(1.f);
  EXPECT_FALSE(Brisvane::IsInitialized()) << "the advertising module ends only once the network reported";
  ASSERT_TRUE(TickUntil([] { return Brisvane::IsInitialized(); }));
  EXPECT_EQ(sdk->InitializedAdUnits(), (std::vector<std::string>{kRewarded, kInter, kBanner}));
  EXPECT_EQ(sdk->HasUserConsent(), std::optional<bool>(true)) << "no consent manager bound";
  EXPECT_EQ(sdk->DoNotSell(), std::optional<bool>(false));
  EXPECT_EQ(sdk->SdkKey(), "local-mediation-sdk-key");
  EXPECT_TRUE(log.Contains("Facebook Ads Adapter is missing"));
  ASSERT_TRUE(TickUntil([&] { return sdk->IsRewardedAdReady(kRewarded) && sdk->IsInterstitialReady(kInter); }));
  EXPECT_EQ(sdk->CountCalls("CreateBanner"), 0u) << "the banner is created on its first show";
  EXPECT_NE(BrisvaneAdvertising::Instance(), nullptr);
}

TEST_F(AdNetworkTest, OfflineAtStartEndsAtOnceWithAWarning) {
  engine::Reachability::Set(engine::NetworkReachability::NotReachable);
  // With an answer 600 s away, finishing within 120 frames can only come from the offline path.
  sdk->initScript.latency = 600.f;  // the SDK would answer far later
  Start();
  ASSERT_TRUE(TickUntil([] { return Brisvane::IsInitialized(); }, 120));
  EXPECT_TRUE(log.Contains("no internet at start"));
  EXPECT_FALSE(BrisvaneAdvertising::IsAdAvailable(AdType::RewardedVideo, "p"));
}

TEST_F(AdNetworkTest, SilentNetworkSdkIsBoundedByTheServiceTimeout) {
  sdk->initScript.latency = 10000.f;
  Start();
  ASSERT_TRUE(TickUntil([] { return Brisvane::IsInitialized(); }, 60 * 60));
}

TEST_F(AdNetworkTest, RewardedVideoRewardsBeforeCloseAndReloads) {
  StartAndLoad();
  std::vector<std::string> order;
  auto connection1 = BrisvaneAdvertising::OnRewardedVideoAdRewarded.Add([&] { order.push_back("rewarded"); });
  auto connection2 = BrisvaneAdvertising::OnAdClosed.Add([&](AdType t) { order.push_back("closed:" + brisvane::ToString(t)); });
  // The reward arrives 0.3 s after the close: the grace still closes with Success.
  sdk->QueueShow(kRewarded, {false, {}, 0.1f, 1.f, true, 0.3f});
  // Answers are collected in a list, so a callback that fires twice fails the comparison with a
  // single Success.
  std::vector<AdActionResultType> results;
  ASSERT_TRUE(BrisvaneAdvertising::IsAdAvailable(AdType::RewardedVideo, "shop"));
  BrisvaneAdvertising::ShowRewardVideo("shop", [&](AdActionResultType r) { results.push_back(r); });
  EXPECT_TRUE(BrisvaneAdvertising::IsVideoAdsShowing());
  ASSERT_TRUE(TickUntil([&] { return !results.empty(); }));
  EXPECT_EQ(results, std::vector<AdActionResultType>{AdActionResultType::Success});
  EXPECT_EQ(order, (std::vector<std::string>{"rewarded", "closed:RewardedVideo"}));
  EXPECT_EQ(BrisvaneAdvertising::RewardPlacement(), "shop");
  // The first load came from StartAndLoad(), so a count of 2 proves the reload.
  ASSERT_TRUE(TickUntil([&] { return sdk->CountCalls("LoadRewardedAd") >= 2; })) << "reloads after the close";
}

TEST_F(AdNetworkTest, RewardedClosedWithoutRewardSkips) {
  StartAndLoad();
  sdk->QueueShow(kRewarded, {false, {}, 0.1f, 30.f, false, 0.f});
  std::vector<AdActionResultType> results;
  BrisvaneAdvertising::ShowRewardVideo("shop", [&](AdActionResultType r) { results.push_back(r); });
  // Only half a second passes before the test closes the ad itself. The answer is then awaited by
  // ticking, since a late reward may still arrive in the grace period after a close.
  engine.Simulate(0.5f);
  sdk->CloseAd(kRewarded);
  ASSERT_TRUE(TickUntil([&] { return !results.empty(); }));
  EXPECT_EQ(results.front(), AdActionResultType::Skip);
}

TEST_F(AdNetworkTest, InterstitialAlwaysClosesWithSuccessAfterFullyWatched) {
  StartAndLoad();
  std::vector<std::string> order;
  auto& manager = *Brisvane::ServiceLocator().Resolve<brisvane::IAdvertisingManager>();
  auto connection3 = manager.OnAdsFullyWatch.Add([&](const brisvane::IAdActionParams&) { order.push_back("fully"); });
  // Records the enum's number, so the expected closed:1 depends on the values of
  // AdActionResultType. The script grants no reward, which must not matter for an interstitial.
  auto connection4 = manager.OnAdClosed.Add([&](const brisvane::IAdActionParams& p) { order.push_back("closed:" + std::to_string(static_cast<int>(p.ActionResultType))); });
  sdk->QueueShow(kInter, {false, {}, 0.1f, 1.f, false, 0.f});
  BrisvaneAdvertising::ShowInterstitialVideo("level_end");
  ASSERT_TRUE(TickUntil([&] { return order.size() >= 2; }));
  EXPECT_EQ(order, (std::vector<std::string>{"fully", "closed:1"}));
}

TEST_F(AdNetworkTest, OfflineRewardedRequestAnswersNoInternetEvenWhenLoaded) {
  StartAndLoad();
  engine::Reachability::Set(engine::NetworkReachability::NotReachable);
  auto mediation = Brisvane::ServiceLocator().Resolve<brisvane::IMediationAdsManager>();
  std::vector<AdActionResultType> results;
  bool before = false;
  mediation->TryShowAdByModule(AdType::RewardedVideo, "p", [&] { before = true; }, [&](AdActionResultType r) { results.push_back(r); });
  // Checked without a tick in between: the refusal comes during the call itself, and the
  // before-show callback must not run.
  EXPECT_EQ(results, std::vector<AdActionResultType>{AdActionResultType::NoInternet});
  EXPECT_FALSE(before);
}

TEST_F(AdNetworkTest, LoadFailuresBackOffUpTo64Seconds) {
  // Queued before Start() because the first load follows from start-up. The ninth load finds no
  // scripted failure and succeeds.
  for (int i = 0; i < 8; ++i) sdk->QueueLoad(kInter, {false, 0.f, {204, "No Fill"}});
  Start();
  ASSERT_TRUE(TickUntil([] { return Brisvane::IsInitialized(); }));
  std::vector<std::string> delays;
  for (int failure = 1; failure <= 8; ++failure) {
    ASSERT_TRUE(TickUntil([&] { return log.Contains("Interstitial timeout added on " + std::to_string(failure) + " retry"); }, 60 * 70));
  }
  // The delay is 2 to the power of the failure count, with the exponent capped at 6: failure 3
  // waits 8 s, failure 6 waits 64 s and so does failure 8. The logged timeout factor is not capped
  // and reads 8 there.
  const int expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
  for (int failure = 1; failure <= 8; ++failure) {
    const std::string line = "Interstitial timeout added on " + std::to_string(failure) + " retry with " + kInter +
                             ", ad units count = 1, timeout factor = " + std::to_string(failure) +
                             " delay = " + std::to_string(expected[failure - 1]);
    EXPECT_TRUE(log.Contains(line)) << line;
  }
  ASSERT_TRUE(TickUntil([&] { return sdk->IsInterstitialReady(kInter); }, 60 * 70));
  auto module = Brisvane::ServiceLocator().Resolve<brisvane::AppLovinInterstitialModuleImplementor>();
  EXPECT_EQ(module->RetryAttempt(), 0) << "a success resets the back-off";
}

TEST_F(AdNetworkTest, InterstitialBidFallsBackToStaticOnceOnFirstLoad) {
  // The video bid fails and the static bid replaces it, so the interstitial carries both the
  // static response and the video error. The rewarded bid never answers, yet StartAndLoad() needs
  // that ad ready, so a silent bidder must not block the load.
  prebid->QueueBid("prebid-inter-video-slot", {LocalPrebidSdk::Outcome::Failure, 0.2f, {3, "no bid"}});
  prebid->QueueBid("prebid-inter-static-slot", {LocalPrebidSdk::Outcome::Success, 0.2f, {}});
  prebid->QueueBid("prebid-reward-slot", {LocalPrebidSdk::Outcome::NoAnswer, 0.f, {}});
  StartAndLoad();
  EXPECT_EQ(prebid->CountCalls("LoadVideoAd(prebid-inter-video-slot,320x480)"), 1u);
  EXPECT_EQ(prebid->CountCalls("LoadInterstitialAd(prebid-inter-static-slot)"), 1u);
  EXPECT_EQ(sdk->ExtraParameter(kInter, "amazon_ad_response"), "bid:prebid-inter-static-slot");
  EXPECT_EQ(sdk->ExtraParameter(kInter, "amazon_ad_error"), "3 no bid");
  EXPECT_TRUE(sdk->ExtraParameter(kRewarded, "amazon_ad_response").empty()) << "the rewarded bid timed out";
  EXPECT_EQ(prebid->AdNetworkInfo(), "AppLovin");
  EXPECT_EQ(prebid->MraidPolicy(), 3);
}

TEST_F(AdNetworkTest, BannerShownBeforeLoadOpensOnceWhenLoaded) {
  StartAndLoad();
  int opened = 0;
  auto connection5 = BrisvaneAdvertising::OnAdOpened.Add([&](AdType t) { opened += t == AdType::Banner; });
  std::vector<AdActionResultType> results;
  BrisvaneAdvertising::DisplayBanner("bottom", [&](AdActionResultType r) { results.push_back(r); });
  ASSERT_FALSE(results.empty());
  EXPECT_EQ(results.front(), AdActionResultType::Success) << "answers at once";
  ASSERT_TRUE(TickUntil([&] { return opened > 0; }));
  EXPECT_TRUE(sdk->IsBannerVisible(kBanner));
  EXPECT_EQ(sdk->BannerPlacement(kBanner), "bottom");
  // Makes the SDK answer a load again for the banner already on screen; the opened count must stay
  // at 1.
  sdk->RefreshBanner(kBanner);
  engine.Simulate(2.f);
  EXPECT_EQ(opened, 1) << "later load answers of the same showing raise no opened notice";
  std::vector<AdActionResultType> hidden;
  BrisvaneAdvertising::HideBanner([&](AdActionResultType r) { hidden.push_back(r); });
  EXPECT_EQ(hidden, std::vector<AdActionResultType>{AdActionResultType::Success});
  EXPECT_FALSE(sdk->IsBannerVisible(kBanner));
  EXPECT_EQ(sdk->CountCalls("CreateBanner"), 1u);
}

TEST_F(AdNetworkTest, BannerHiddenAndShownDuringThePreBidWaitIsStillCreated) {
  struct Case {
    const char* name;
    std::function<void()> hide, show;
  };
  const Case cases[] = {
      {"the game hides and shows it", [] { BrisvaneAdvertising::HideBanner(); }, [] { BrisvaneAdvertising::DisplayBanner("bottom"); }},
      {"a full-screen page locks it meanwhile", [] { BrisvaneAdvertising::LockAd(AdType::Banner, "page"); },
       [] { BrisvaneAdvertising::UnlockAd(AdType::Banner, "page"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture prepares state once per test, so each case after the first needs this manual
    // reset. The engine and the log capture carry on across cases.
    TearDown();
    SetUp();
    // The bid takes 6 s. The hide comes about 2 s after the show request and the second show 1 s
    // later, so the load restarts while the bid is still out and must reuse it.
    prebid->QueueBid("prebid-banner-slot", {LocalPrebidSdk::Outcome::Success, 6.f, {}});
    StartAndLoad();
    int opened = 0;
    auto connection = BrisvaneAdvertising::OnAdOpened.Add([&](AdType t) { opened += t == AdType::Banner; });
    BrisvaneAdvertising::DisplayBanner("bottom");
    engine.Simulate(2.f);
    ASSERT_EQ(prebid->CountCalls("LoadBannerAd"), 1u) << "the first load waits for its bid";
    c.hide();
    engine.Simulate(1.f);
    c.show();  // restarts the load while the bid is out
    ASSERT_TRUE(TickUntil([&] { return opened > 0; }, 60 * 20)) << "the banner was never created";
    EXPECT_EQ(sdk->CountCalls("CreateBanner"), 1u);
    EXPECT_EQ(prebid->CountCalls("LoadBannerAd"), 1u) << "one bid per run";
    const auto& calls = sdk->Calls();
    // If the bid was never passed on, find() gives end() and the order check below fails. A
    // missing creation is caught by the CreateBanner count above.
    auto bid = std::find(calls.begin(), calls.end(), "SetBannerExtraParameter(" + kBanner + ",amazon_ad_response)");
    auto create = std::find_if(calls.begin(), calls.end(), [](const std::string& call) { return call.starts_with("CreateBanner"); });
    EXPECT_LT(bid, create) << "the restarted load waited for the bid before creating the banner";
    EXPECT_TRUE(sdk->IsBannerVisible(kBanner));
  }
}

TEST_F(AdNetworkTest, BannerHiddenBeforeItLoadedStaysHidden) {
  prebid->QueueBid("prebid-banner-slot", {LocalPrebidSdk::Outcome::Success, 3.f, {}});
  StartAndLoad();
  BrisvaneAdvertising::DisplayBanner("bottom");
  engine.Simulate(1.f);
  std::vector<AdActionResultType> hidden;
  BrisvaneAdvertising::HideBanner([&](AdActionResultType r) { hidden.push_back(r); });
  EXPECT_EQ(hidden, std::vector<AdActionResultType>{AdActionResultType::Success}) << "the hide reaches the loading banner";
  // Runs well past the 3 s bid, so a load finishing late has time to show the banner wrongly.
  engine.Simulate(10.f);
  EXPECT_FALSE(sdk->IsBannerVisible(kBanner)) << "the game hid it before it loaded";
}

// A refusal has to leave the loaded ad usable, so the test checks readiness as well as the log
// line.
TEST_F(AdNetworkTest, DestroyIsRefusedWithoutTheSetting) {
  StartAndLoad();
  auto helper = Brisvane::ServiceLocator().Resolve<brisvane::IAppLovinHelper>();
  ASSERT_TRUE(helper);
  helper->Interstitial()->DestroyLoadedAd();
  EXPECT_TRUE(log.Contains("Not allowed to destroy ad for type: Interstitial."));
  EXPECT_TRUE(sdk->IsInterstitialReady(kInter));
}

}  // namespace
