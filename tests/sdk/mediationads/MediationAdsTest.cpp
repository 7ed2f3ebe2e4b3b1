/*
 * Runs the mediation manager with fake ad modules and a fake service, using the real locator,
 * routine runner and engine frames. Tests raise ad callbacks by hand on the fakes and watch them
 * come out as manager events, controller state or the answer to a show call. The modules are
 * listed in the service, and the service is bound, before the manager initializes. Simulated time
 * matters for rewarded ads, because their close is held back to let a late reward arrive first.
 */
#include <gtest/gtest.h>

#include "engine/net/Reachability.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "sdk/core/Brisvane.h"
#include "sdk/core/IRoutineRunner.h"
#include "sdk/mediationads/MediationAdsManager.h"
#include "sdk/mediationads/MediationManagerModuleInstaller.h"
#include "support/LogCapture.h"

namespace {

using namespace brisvane;

// Showing only records the placement. The test itself raises show, hide and reward, which lets it
// choose their order and timing.
class FakeRewarded final : public RewardedVideoModuleImplementor {
 public:
  std::string ServiceName() const override { return "Fake"; }
  bool IsVideoAvailable() const override { return available; }
  void ShowVideo(const std::string& placement) override { shown.push_back(placement); }
  bool available = true;
  std::vector<std::string> shown;
};

class FakeBanner final : public BannerModuleImplementor {
 public:
  std::string ServiceName() const override { return "Fake"; }
  void ShowBanner(const std::string& placement) override {
    // The base implementation runs as well, so tests exercise the module's real show path and not
    // just the record.
    BannerModuleImplementor::ShowBanner(placement);
    shown.push_back(placement);
  }
  void SetAvailable(bool a) { SetIsBannerAvailable(a); }
  void SetReady(bool r) { isBannerReadyToShow = r; }
  std::vector<std::string> shown;
};

class FakeService final : public AbstractAdvertisingService {
 public:
  std::string ServiceName() const override { return "Fake"; }
  std::string ServiceVersion() const override { return "1"; }
  // Lets a test decide when the service reports and with which status. Until it is called, the
  // service counts as not yet reported.
  void Report(InitializationStatus s) { InvokeOnServiceInitialized(s); }
};

class MediationAdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Brisvane::Reset();
    Brisvane::Instance();
    auto& locator = Brisvane::ServiceLocator();
    locator.AddInstaller(std::make_shared<MediationManagerModuleInstaller>());
    // The installer's bindings have to exist before the modules resolve their dependencies and
    // before the manager is looked up below.
    locator.ProcessInstallers();
    rewarded = std::make_shared<FakeRewarded>();
    banner = std::make_shared<FakeBanner>();
    rewarded->ResolveDependencies(locator);
    banner->ResolveDependencies(locator);
    service = std::make_shared<FakeService>();
    service->MutableSupportedAdsModules() = {rewarded, banner};
    locator.Bind<FakeService>().FromInstance(service);
    // The cast is unchecked, so the interface must really be bound to a MediationAdsManager.
    manager = std::static_pointer_cast<MediationAdsManager>(locator.Resolve<IMediationAdsManager>());
    // Initialize is a routine driven by the runner, so it needs engine frames to advance. Two are
    // stepped before a test may use the manager.
    handle = locator.Resolve<IRoutineRunner>()->Run(manager->Initialize());
    engine.StepFrames(2);
  }
  void TearDown() override { Brisvane::Reset(); }

  testing_support::LogCapture log;
  // Members are destroyed in reverse order, so the handle, the manager and the fakes go before the
  // engine.
  engine::Engine engine;
  std::shared_ptr<FakeRewarded> rewarded;
  std::shared_ptr<FakeBanner> banner;
  std::shared_ptr<FakeService> service;
  std::shared_ptr<MediationAdsManager> manager;
  engine::RoutineHandle handle;
};

// Plays the same ad twice. With a reward 0.3 s after the hide, the close waits and then carries
// Success. With no reward at all, the close still comes, carrying Skip.
TEST_F(MediationAdsTest, RewardedGraceOrdersRewardBeforeClose) {
  service->Report(InitializationStatus::Success);
  ASSERT_TRUE(manager->IsInitialized());
  struct Case {
    float rewardAfter;  // seconds after the hide; < 0: never
    AdActionResultType expected;
  };
  for (const Case c : {Case{0.3f, AdActionResultType::Success}, Case{-1.f, AdActionResultType::Skip}}) {
    std::vector<std::string> order;
    auto a = manager->OnAdsFullyWatch.Add([&](IAdsManager*, const IAdActionParams&) { order.push_back("fully"); });
    auto b = manager->OnAdClosed.Add([&](IAdsManager*, const IAdActionParams& p) {
      order.push_back("closed:" + std::to_string(static_cast<int>(p.ActionResultType)));
    });
    std::vector<AdActionResultType> outcome;
    manager->TryShowAdByModule(AdType::RewardedVideo, "p", nullptr, [&](AdActionResultType r) { outcome.push_back(r); });
    rewarded->Invoke_OnAdShow(rewarded->CreateAdActionParameters(AdActionResultType::Success));
    // The hide itself carries Unknown. The final result depends on whether a reward follows it.
    rewarded->Invoke_OnAdHide(rewarded->CreateAdActionParameters(AdActionResultType::Unknown));
    if (c.rewardAfter >= 0.f) {
      engine.Simulate(c.rewardAfter);
      EXPECT_TRUE(order.empty()) << "the close waits for the reward";
      rewarded->Invoke_OnAdFullyWatch(rewarded->CreateAdActionParameters(AdActionResultType::Unknown));
      engine.StepFrames(2);
    } else {
      // The close is still pending after 0.3 s in the other case and must have happened after 0.6
      // s here, so the waiting time lies between the two.
      engine.Simulate(0.6f);
    }
    ASSERT_EQ(outcome.size(), 1u);
    EXPECT_EQ(outcome.front(), c.expected);
    EXPECT_EQ(order.back(), "closed:" + std::to_string(static_cast<int>(c.expected)));
    if (c.rewardAfter >= 0.f) EXPECT_EQ(order.front(), "fully");
    EXPECT_FALSE(manager->RewardedVideoController()->IsShowing());
    // The handlers capture this pass's local list by reference, so they are disconnected before it
    // goes out of scope and the next pass subscribes again.
    a.Disconnect();
    b.Disconnect();
  }
}

// The banner is already available, but the service has not reported. The caller is answered
// NotAvailable at once, yet the request stays queued as one deferred entry and runs when Success
// arrives.
TEST_F(MediationAdsTest, BannerShowsQueuedBeforeTheServiceReportsRunInOrder) {
  banner->SetAvailable(true);
  auto controller = std::static_pointer_cast<BannerController>(manager->BannerController());
  std::vector<AdActionResultType> answers;
  controller->ShowBanner("a", [&](AdActionResultType r) { answers.push_back(r); });
  EXPECT_EQ(answers, std::vector<AdActionResultType>{AdActionResultType::NotAvailable});
  EXPECT_EQ(controller->DeferredCount(), 1u);
  service->Report(InitializationStatus::Success);
  EXPECT_EQ(banner->shown, std::vector<std::string>{"a"});
  EXPECT_TRUE(controller->IsShowing());
}

// Both callbacks set the same flag, so either one would fail the test. The placement read
// afterwards shows that the request was taken in all the same.
TEST_F(MediationAdsTest, BannerTryShowNeverCallsTheCallbacks) {
  service->Report(InitializationStatus::Success);
  bool called = false;
  manager->TryShowAdByModule(AdType::Banner, "bottom", [&] { called = true; }, [&](AdActionResultType) { called = true; });
  EXPECT_FALSE(called);
  EXPECT_EQ(manager->GetPlacementForAdType(AdType::Banner), "bottom");
}

TEST_F(MediationAdsTest, HidingABannerNoModuleHoldsAnswersError) {
  auto controller = std::static_pointer_cast<BannerController>(manager->BannerController());
  // Marks the controller as showing although no module was asked to show anything. HideBanner then
  // finds no module to hide and has to answer with an error instead of staying silent.
  controller->SetIsShowing(true);
  std::vector<AdActionResultType> answers;
  controller->HideBanner([&](AdActionResultType r) { answers.push_back(r); });
  EXPECT_EQ(answers, std::vector<AdActionResultType>{AdActionResultType::Error});
  EXPECT_TRUE(log.Contains("No active banner showing"));
}

// Works on the module alone, without the manager. The show comes first and does not open the ad;
// the load response does, once the ready flag is set. A second response changes nothing, so the
// count stays at 1.
TEST_F(MediationAdsTest, BannerModuleOpensOnceWhenTheLoadAnswers) {
  int opened = 0;
  auto connection1 = banner->OnAdOpened.Add([&](const IMediationAdActionParams&) { ++opened; });
  banner->ShowBanner("x");
  banner->Invoke_OnAdShow(banner->CreateAdActionParameters(AdActionResultType::Success));
  EXPECT_EQ(opened, 0) << "not ready yet";
  banner->SetReady(true);
  banner->Invoke_OnAdRespond(banner->CreateAdActionParameters(AdActionResultType::Success));
  banner->Invoke_OnAdRespond(banner->CreateAdActionParameters(AdActionResultType::Success));
  EXPECT_EQ(opened, 1);
}

// For a type the manager does not handle, the queries return false and an empty placement and
// leave a log entry.
TEST_F(MediationAdsTest, UnsupportedTypeIsNeutral) {
  EXPECT_FALSE(manager->IsAdTypeAvailable(AdType::InGameAds, "p"));
  EXPECT_EQ(manager->GetPlacementForAdType(AdType::InGameAds), "");
  EXPECT_TRUE(log.Contains("InGameAds is not implemented!"));
}

}  // namespace
