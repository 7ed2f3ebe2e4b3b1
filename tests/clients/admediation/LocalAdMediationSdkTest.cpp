/*
 * Drives the local ad SDK through its public calls and records the answers it fires on its events.
 * Loads and shows return at once; their results come out while the engine runs frames, so each
 * step here is a call followed by enough simulated time for its latency. The fixture shares one
 * engine, one SDK and one list of event names, and Init must run before a test loads or shows
 * anything. Scripted loads are queued ahead of the call that uses them.
 */
#include <gtest/gtest.h>

#include <thread>

#include "clients/admediation/LocalAdMediationSdk.h"
#include "engine/runtime/Engine.h"

namespace {

using clients::AdErrorInfo;
using clients::AdInfo;
using clients::LocalAdMediationSdk;

class LocalAdMediationSdkTest : public ::testing::Test {
 protected:
  // Brings the SDK up with no latency so that two frames are enough for the initialisation answer.
  // It returns void because ASSERT_TRUE may only be used in a void function.
  void Init() {
    sdk->initScript.latency = 0.f;
    sdk->InitializeSdk({"u"});
    engine.StepFrames(2);
    ASSERT_TRUE(sdk->IsInitialized());
  }
  std::vector<std::string> events;
  engine::Engine engine;
  std::shared_ptr<LocalAdMediationSdk> sdk = std::make_shared<LocalAdMediationSdk>();
};

TEST_F(LocalAdMediationSdkTest, AnswersOnTheMainThreadAfterTheirLatency) {
  const auto mainThread = std::this_thread::get_id();
  std::thread::id seenOn;
  sdk->initScript.latency = 1.f;
  auto connection1 = sdk->OnSdkInitialized.Add([&](bool ok) {
    seenOn = std::this_thread::get_id();
    events.push_back(ok ? "init" : "init-failed");
  });
  sdk->InitializeSdk({"u"});
  // 0.9 s is short of the 1 s latency, so nothing may be heard yet; the 0.2 s that follow bring
  // the total to 1.1 s and let the answer through.
  engine.Simulate(0.9f);
  EXPECT_TRUE(events.empty());
  engine.Simulate(0.2f);
  ASSERT_EQ(events, std::vector<std::string>{"init"});
  EXPECT_EQ(seenOn, mainThread);
  EXPECT_EQ(sdk->CountryCode(), "DE");
}

TEST_F(LocalAdMediationSdkTest, ScriptedFillAndAShowsCourse) {
  Init();
  // The script serves one load of this unit: the first LoadRewardedAd fails with 204 after 0.1 s,
  // and the second finds no script left and fills.
  sdk->QueueLoad("u", {false, 0.1f, {204, "No Fill"}});
  auto connection2 = sdk->Rewarded.OnAdLoadFailed.Add([&](const std::string&, const AdErrorInfo& e) { events.push_back("failed:" + std::to_string(e.Code)); });
  auto connection3 = sdk->Rewarded.OnAdLoaded.Add([&](const std::string&, const AdInfo&) { events.push_back("loaded"); });
  auto connection4 = sdk->Rewarded.OnAdDisplayed.Add([&](const std::string&, const AdInfo&) { events.push_back("displayed"); });
  auto connection5 = sdk->Rewarded.OnAdRevenuePaid.Add([&](const std::string&, const AdInfo&) { events.push_back("revenue"); });
  auto connection6 = sdk->Rewarded.OnAdReceivedReward.Add([&](const std::string&, const AdInfo&) { events.push_back("reward"); });
  auto connection7 = sdk->Rewarded.OnAdHidden.Add([&](const std::string&, const AdInfo&) { events.push_back("hidden"); });
  auto connection8 = sdk->Rewarded.OnAdDisplayFailed.Add([&](const std::string&, const AdErrorInfo& e, const AdInfo&) { events.push_back("display-failed:" + std::to_string(e.Code)); });
  sdk->LoadRewardedAd("u");
  engine.Simulate(0.3f);
  sdk->LoadRewardedAd("u");
  engine.Simulate(1.f);
  ASSERT_TRUE(sdk->IsRewardedAdReady("u"));
  sdk->ShowRewardedAd("u", "shop");
  EXPECT_FALSE(sdk->IsRewardedAdReady("u")) << "a shown advertisement is spent";
  // Six seconds cover the whole course of the show, from displayed to hidden, so the next show
  // meets an SDK with nothing on screen and no advertisement loaded.
  engine.Simulate(6.f);
  sdk->ShowRewardedAd("u", "shop");
  engine.StepFrames(2);
  // The order matters as much as the content: revenue and reward both come between displayed and
  // hidden. The second show has nothing to display and ends as display-failed with -24.
  EXPECT_EQ(events, (std::vector<std::string>{"failed:204", "loaded", "displayed", "revenue", "reward", "hidden", "display-failed:-24"}));
  // The refused show is counted too, since the count is of calls made and not of advertisements
  // displayed.
  EXPECT_EQ(sdk->CountCalls("ShowRewardedAd"), 2u);
}

// Every answer of a show carries the placement the game showed it with, as the revenue of a
// banner carries the banner's placement.
TEST_F(LocalAdMediationSdkTest, AShowsAnswersCarryItsPlacement) {
  Init();
  std::vector<std::string> placements;
  // The returned handler copies the label pointer, because the parameter is gone once record
  // returns, but refers to the list, which outlives the simulated frames.
  auto record = [&](const char* what) {
    return [&placements, what](const std::string&, const AdInfo& info) { placements.push_back(std::string(what) + ":" + info.Placement); };
  };
  auto c1 = sdk->Interstitial.OnAdDisplayed.Add(record("displayed"));
  auto c2 = sdk->Interstitial.OnAdRevenuePaid.Add(record("revenue"));
  auto c3 = sdk->Interstitial.OnAdHidden.Add(record("hidden"));
  auto c4 = sdk->Banner.OnAdRevenuePaid.Add(record("banner revenue"));
  sdk->LoadInterstitial("i");
  engine.Simulate(1.f);
  sdk->ShowInterstitial("i", "Level Complete");
  engine.Simulate(6.f);
  sdk->CreateBanner("b", 7);
  sdk->SetBannerPlacement("b", "Bottom");
  sdk->ShowBanner("b");
  engine.Simulate(1.f);
  EXPECT_EQ(placements, (std::vector<std::string>{"displayed:Level Complete", "revenue:Level Complete", "hidden:Level Complete",
                                                  "banner revenue:Bottom"}));
}

TEST_F(LocalAdMediationSdkTest, AnswersOfADestroyedBannerAreDropped) {
  Init();
  auto connection9 = sdk->Banner.OnAdLoaded.Add([&](const std::string&, const AdInfo&) { events.push_back("loaded"); });
  sdk->CreateBanner("b", 7);
  sdk->DestroyBanner("b");
  // The same unit is created again while the first banner's load is still unanswered. One "loaded"
  // rather than two shows that the old answer isn't credited to the new banner.
  sdk->CreateBanner("b", 7);
  engine.Simulate(1.f);
  EXPECT_EQ(events, std::vector<std::string>{"loaded"});
}

TEST(LocalAdMediationSdkLifetime, EngineShutdownJoinsTheWorker) {
  // The SDK pointer is declared outside the block so that it outlives the engine. No frame is run,
  // so the initialisation is still unanswered when the engine goes.
  std::shared_ptr<LocalAdMediationSdk> sdk;
  {
    engine::Engine engine;
    sdk = std::make_shared<LocalAdMediationSdk>();
    sdk->InitializeSdk({"u"});
  }
  sdk.reset();  // the worker was joined at the engine's shutdown; nothing dangles
  SUCCEED();
}

}  // namespace
