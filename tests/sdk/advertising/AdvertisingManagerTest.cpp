/*
 * Runs the advertising manager and its static facade against a mediation fake whose full-screen
 * ads stay open until the test ends them. SetUp binds the fakes and resolves the manager, and
 * Start runs its initialization routine before creating the facade. The tests then call the facade
 * or the manager and raise the mediation, consent and web page events by hand. Between them they
 * follow how locks add up, how the banner gives way and returns, which events the facade passes
 * on, and how a cross-promotion banner is swapped for a mediation one.
 */
#include <gtest/gtest.h>

#include "engine/net/Reachability.h"
#include "engine/runtime/Engine.h"
#include "sdk/advertising/AdvertisingManager.h"
#include "sdk/advertising/AdvertisingMediator.h"
#include "sdk/advertising/BrisvaneAdvertising.h"
#include "sdk/advertising/CrossPromoAdsManager.h"
#include "sdk/core/Brisvane.h"
#include "sdk/core/IRoutineRunner.h"
#include "sdk/core/Settings.h"
#include "sdk/privacypolicy/IConsentManager.h"
#include "sdk/webpresenter/IWebView.h"
#include "support/LogCapture.h"

namespace {

using namespace brisvane;

// A mediation manager whose controllers the test drives.
struct FakeController : IRewardedVideoController, IInterstitialController, IBannerController {
  bool IsShowing() const override { return showing; }
  const std::string& AdvertisingPlacement() const override { return placement; }
  void SetAdvertisingPlacement(const std::string& p) override { placement = p; }
  bool IsRewardedVideoAvailable(const std::string&) const override { return available; }
  // Only opens the ad and keeps the callback; the outcome arrives when the test calls Finish.
  void ShowRewardedVideo(const std::string&, AdResultCallback o) override { Show(o); }
  // Hiding a full-screen ad is refused with Error and leaves it showing. The callback is called
  // without a check here, so one has to be passed.
  void HideRewardedVideo(AdResultCallback o) override { o(AdActionResultType::Error); }
  bool IsInterstitialAvailable(const std::string&) const override { return available; }
  void ShowInterstitial(const std::string&, AdResultCallback o) override { Show(o); }
  void HideInterstitial(AdResultCallback o) override { o(AdActionResultType::Error); }
  bool IsBannerShowing() const override { return showing; }
  bool IsBannerAvailable() const override { return available; }
  // Unlike the full-screen ads, a banner answers Success within the call itself. An empty
  // placement keeps the one set before.
  void ShowBanner(const std::string& p, AdResultCallback o) override {
    if (!p.empty()) placement = p;
    showing = true;
    ++bannerShows;
    if (o) o(AdActionResultType::Success);
  }
  void HideBanner(AdResultCallback o) override {
    showing = false;
    if (o) o(AdActionResultType::Success);
  }
  void DestroyBanner(AdResultCallback o) override { HideBanner(o); }
  // Holds one callback at a time, so a second Show before Finish replaces the first caller's
  // callback.
  void Show(AdResultCallback o) {
    showing = true;
    pending = o;
  }
  // Lowers showing before it calls back, so whatever reacts to the outcome, such as bringing the
  // banner back, already finds the ad closed.
  void Finish(AdActionResultType r) {
    showing = false;
    if (pending) pending(r);
  }
  bool showing = false, available = true;
  // Counts the calls to ShowBanner; hiding does not lower it.
  int bannerShows = 0;
  std::string placement = "Unknown";
  AdResultCallback pending;
};

// Keeps one FakeController per ad type and hands the same objects out through both the generic and
// the typed getters, so a test that changes a controller changes what the manager sees.
class FakeMediation final : public IMediationAdsManager {
 public:
  bool IsInitialized() const override { return true; }
  engine::Routine Initialize() override { co_return; }
  std::shared_ptr<IAdsController> GetAdsControllerForAdType(AdType t) override {
    // FakeController implements three controller interfaces. Naming the one for the requested type
    // settles which of them the returned base pointer is reached through.
    if (t == AdType::RewardedVideo) return std::shared_ptr<IRewardedVideoController>(rewarded);
    if (t == AdType::Interstitial) return std::shared_ptr<IInterstitialController>(inter);
    if (t == AdType::Banner) return std::shared_ptr<IBannerController>(banner);
    return nullptr;
  }
  // True for the three single types handled above. A combination such as Banner with Interstitial
  // equals none of them, gets no controller and counts as disabled.
  bool IsAdTypeEnabled(AdType t) override { return GetAdsControllerForAdType(t) != nullptr; }
  std::string GetPlacementForAdType(AdType t) override {
    auto c = GetAdsControllerForAdType(t);
    return c ? c->AdvertisingPlacement() : "";
  }
  // Ignores the placement and reads the flag that the test sets. Any type other than Banner and
  // RewardedVideo is answered with the interstitial's flag.
  bool IsAdTypeAvailable(AdType t, const std::string&) override {
    if (t == AdType::Banner) return banner->available;
    return t == AdType::RewardedVideo ? rewarded->available : inter->available;
  }
  // For a banner this only records the placement and calls neither callback; it is ShowBanner on
  // the controller that raises its showing flag.
  void TryShowAdByModule(AdType t, const std::string& p, std::function<void()> before, AdResultCallback o) override {
    if (t == AdType::Banner) {
      banner->placement = p;
      return;
    }
    // Runs the caller's preparation before the ad counts as showing, while the result callback
    // waits in the controller for Finish.
    if (before) before();
    (t == AdType::RewardedVideo ? rewarded : inter)->Show(o);
  }
  // Only banners can be hidden this way. For other types nothing happens and the callback gets no
  // answer.
  void TryHideAdByModule(AdType t, AdResultCallback o) override {
    if (t == AdType::Banner) banner->HideBanner(o);
  }
  std::shared_ptr<IBannerController> BannerController() override { return banner; }
  std::shared_ptr<IInterstitialController> InterstitialController() override { return inter; }
  std::shared_ptr<IRewardedVideoController> RewardedVideoController() override { return rewarded; }
  void ValidateIntegration() override {}

  std::shared_ptr<FakeController> rewarded = std::make_shared<FakeController>();
  std::shared_ptr<FakeController> inter = std::make_shared<FakeController>();
  std::shared_ptr<FakeController> banner = std::make_shared<FakeController>();
};

// The consent form and the in-app web page, as the consent manager and the web presenter raise them.
struct Overlays final : brisvane::IConsentManager, brisvane::IWebView {
  std::string PluginVersion() const override { return "fake"; }
  bool IsUserConsentRequired() const override { return true; }
  bool IsUserConsentMutable() const override { return true; }
  bool IsConsentStatusUnknown() const override { return false; }
  bool IsConsentFormAvailable() const override { return true; }
  // These return empty routines because the test plays the overlays by invoking their events
  // directly, not by running a load or show sequence.
  engine::Routine Initialize() override { return {}; }
  engine::Routine LoadConsentForm() override { return {}; }
  engine::Routine ShowInitialConsentForm() override { return {}; }
  void TryShowUpdateConsentForm() override {}
  void ResetConsentStatus() override {}
};

class AdvertisingManagerTest : public ::testing::Test {
 protected:
  // The settings and the mediation fake are bound before the manager is resolved, so they are
  // there when it is created.
  void SetUp() override {
    Brisvane::Reset();
    Brisvane::Instance();
    auto& l = Brisvane::ServiceLocator();
    l.Bind<AdvertisingSettings>().FromInstance(settings);
    l.Bind<IMediationAdsSettings>().FromInstance(std::make_shared<MediationAdsSettings>(false));
    l.Bind<IMediationAdsManager>().FromInstance(mediation);
    l.Bind<IAdvertisingManager>().AsSingleton<AdvertisingManager>();
    // The static cast is valid because the interface was bound to AdvertisingManager on the line
    // before.
    manager = std::static_pointer_cast<AdvertisingManager>(l.Resolve<IAdvertisingManager>());
  }
  // Has to be called before Start. The manager object already exists by then, so these bindings
  // can matter only if they are in place when its Initialize routine runs.
  void WithCrossPromo() {
    auto& l = Brisvane::ServiceLocator();
    l.Bind<ICrossPromoAdsSettings>().FromInstance(std::make_shared<CrossPromoAdsSettings>());
    l.Bind<ICrossPromoAdsManager>().FromInstance(crossPromo);
    crossPromo->SetBannerSource("house");
  }
  // Runs the manager's routine on the shared runner and gives it two frames to finish. The facade
  // is created last, so it starts out with an initialized manager.
  void Start() {
    Brisvane::ServiceLocator().Resolve<IRoutineRunner>()->Run(manager->Initialize());
    engine.StepFrames(2);
    ASSERT_TRUE(manager->IsInitialized());
    facade = std::make_shared<BrisvaneAdvertising>();
  }
  // The facade goes first, while the services are still bound. Its static state outlives the
  // object and is cleared separately, or the next test would inherit it.
  void TearDown() override {
    facade.reset();
    Brisvane::Reset();
    BrisvaneAdvertising::ResetStatics();
  }
  bool BannerAvailable() { return manager->IsAdTypeAvailable(AdType::Banner, "b"); }

  testing_support::LogCapture log;
  engine::Engine engine;
  std::shared_ptr<AdvertisingSettings> settings = std::make_shared<AdvertisingSettings>();
  std::shared_ptr<FakeMediation> mediation = std::make_shared<FakeMediation>();
  std::shared_ptr<CrossPromoAdsManager> crossPromo = std::make_shared<CrossPromoAdsManager>();
  std::shared_ptr<AdvertisingManager> manager;
  std::shared_ptr<BrisvaneAdvertising> facade;
};

// Locks are counted per reason. For "r" the count goes 1, 2, 1, 0, and the banner is available
// again only at 0.
TEST_F(AdvertisingManagerTest, SameReasonTwiceNeedsTwoUnlocks) {
  Start();
  manager->LockAd(AdType::Banner, "r");
  manager->LockAd(AdType::Banner, "r");
  manager->UnlockAd(AdType::Banner, "r");
  EXPECT_FALSE(BannerAvailable());
  manager->UnlockAd(AdType::Banner, "other");  // not held: nothing
  EXPECT_FALSE(BannerAvailable());
  manager->UnlockAd(AdType::Banner, "r");
  EXPECT_TRUE(BannerAvailable());
  manager->LockAd(AdType::Banner | AdType::Interstitial, "combo");  // not a single type: no lock
  EXPECT_TRUE(BannerAvailable());
}

// Follows a wanted banner through two full-screen ads: it comes back after the first, and stays
// away after the second because HideBanner was called in between.
TEST_F(AdvertisingManagerTest, RewardedVideoHidesTheBannerUntilItsOutcome) {
  Start();
  BrisvaneAdvertising::DisplayBanner("bottom");
  ASSERT_TRUE(mediation->banner->showing);
  std::vector<AdActionResultType> results;
  BrisvaneAdvertising::ShowRewardVideo("shop", [&](AdActionResultType r) { results.push_back(r); });
  EXPECT_FALSE(mediation->banner->showing) << "locked by FullScreenAdsShowing";
  EXPECT_TRUE(BrisvaneAdvertising::IsVideoAdsShowing());
  EXPECT_FALSE(BrisvaneAdvertising::IsAdAvailable(AdType::Interstitial, "x")) << "nothing while a full-screen ad shows";
  // The outcome has to reach the caller exactly once and also release the lock, which shows the
  // banner again with no new DisplayBanner call.
  mediation->rewarded->Finish(AdActionResultType::Success);
  EXPECT_EQ(results, std::vector<AdActionResultType>{AdActionResultType::Success});
  EXPECT_TRUE(mediation->banner->showing) << "still wanted and available";
  // Withdraws the wish for a banner, so the end of the interstitial below frees the lock but has
  // nothing to bring back.
  BrisvaneAdvertising::HideBanner();
  BrisvaneAdvertising::ShowInterstitialVideo("end");
  mediation->inter->Finish(AdActionResultType::Success);
  EXPECT_FALSE(mediation->banner->showing) << "no longer wanted";
}

TEST_F(AdvertisingManagerTest, ConsentFormAndWebPageLockBannerAndInterstitialOnly) {
  Start();
  auto overlays = std::make_shared<Overlays>();
  // One Overlays object plays both the consent manager and the web view, so the events of either
  // overlay can be raised from the same place.
  AdvertisingMediator mediator(overlays.get(), manager, overlays);
  // The rounds are not undone. After the first only the consent form holds a lock, after the
  // second both overlays do, so closing the form alone must not free the banner.
  for (engine::Event<>* shown : {&overlays->OnConsentFormShowed, &overlays->OnShowed}) {
    shown->Invoke();
    EXPECT_FALSE(manager->IsAdTypeAvailable(AdType::Interstitial, "x"));
    EXPECT_FALSE(BannerAvailable());
    EXPECT_TRUE(manager->IsAdTypeAvailable(AdType::RewardedVideo, "x"));
  }
  overlays->OnConsentFormClosed.Invoke();
  EXPECT_FALSE(BannerAvailable()) << "the web page still shows";
  overlays->OnClosed.Invoke();
  EXPECT_TRUE(BannerAvailable());
}

TEST_F(AdvertisingManagerTest, FacadeEventsFollowTheResults) {
  EXPECT_FALSE(BrisvaneAdvertising::IsAdAvailable(AdType::RewardedVideo, "x")) << "before start-up";
  Start();
  std::vector<std::string> seen;
  auto connection1 = BrisvaneAdvertising::OnAdLoaded.Add([&](AdType t) { seen.push_back("loaded:" + ToString(t)); });
  auto connection2 = BrisvaneAdvertising::OnAdClosed.Add([&](AdType t) { seen.push_back("closed:" + ToString(t)); });
  auto connection3 = BrisvaneAdvertising::OnAdShowFailed.Add([&](AdType t) { seen.push_back("failed:" + ToString(t)); });
  // Five notices lead to three events. The banner response with Success reports a load and the one
  // with Error reports nothing. The interstitial's closed and opened notices with Error yield one
  // failure between them, and closing with Skip still counts as closed.
  IMediationAdActionParams p;
  p.AdType = AdType::Banner;
  p.ActionResultType = AdActionResultType::Success;
  mediation->OnAdRespond.Invoke(mediation.get(), p);
  p.ActionResultType = AdActionResultType::Error;
  mediation->OnAdRespond.Invoke(mediation.get(), p);
  p.AdType = AdType::Interstitial;
  mediation->OnAdClosed.Invoke(mediation.get(), p);
  mediation->OnAdOpened.Invoke(mediation.get(), p);
  p.ActionResultType = AdActionResultType::Skip;
  mediation->OnAdClosed.Invoke(mediation.get(), p);
  EXPECT_EQ(seen, (std::vector<std::string>{"loaded:Banner", "failed:Interstitial", "closed:Interstitial"}));
}

// The fake controller would answer Success to any hide, so NotAvailable shows that the call was
// answered before it reached the controller.
TEST_F(AdvertisingManagerTest, HideWithNothingShowingAnswersNotAvailable) {
  Start();
  std::vector<AdActionResultType> results;
  BrisvaneAdvertising::HideBanner([&](AdActionResultType r) { results.push_back(r); });
  EXPECT_EQ(results, std::vector<AdActionResultType>{AdActionResultType::NotAvailable});
}

TEST_F(AdvertisingManagerTest, CrossPromoBannerFirstThenMediationAfterForegroundTime) {
  WithCrossPromo();
  Start();
  // Going offline before the banner is requested holds the mediation banner back, which leaves the
  // cross-promotion banner on screen alone.
  engine::Reachability::Set(engine::NetworkReachability::NotReachable);
  BrisvaneAdvertising::DisplayBanner("bottom");
  auto crossBanner = std::dynamic_pointer_cast<IBannerController>(crossPromo->GetAdsControllerForAdType(AdType::Banner));
  EXPECT_TRUE(crossBanner->IsBannerShowing());
  EXPECT_FALSE(mediation->banner->showing);
  // Two simulated seconds are enough for the cross-promotion banner to count as shown. The swap is
  // then due and waits only for the network.
  engine.Simulate(2.f);
  EXPECT_TRUE(crossPromo->WasBannerShown());
  EXPECT_TRUE(manager->IsSwapRoutineRunning()) << "waits while offline";
  EXPECT_TRUE(crossBanner->IsBannerShowing());
  engine::Reachability::Set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  // Once the network is back, three frames suffice for the swap, and the mediation banner takes
  // over the placement "bottom" from the original DisplayBanner call.
  engine.StepFrames(3);
  EXPECT_TRUE(mediation->banner->showing);
  EXPECT_EQ(mediation->banner->placement, "bottom");
  // The mediation banner's opened notice takes the cross-promotion banner down.
  IMediationAdActionParams opened;
  opened.AdType = AdType::Banner;
  opened.ActionResultType = AdActionResultType::Success;
  mediation->OnAdOpened.Invoke(mediation.get(), opened);
  EXPECT_FALSE(crossBanner->IsBannerShowing());
  EXPECT_TRUE(mediation->banner->showing);
}

}  // namespace
