/*
 * Starts the application with its real modules on local clients and checks two things: what the ad
 * SDK is told about consent, and which ad types are unavailable while the consent form or the
 * in-app web page is open. SetUp registers the clients process-wide, and Start then configures the
 * modules and begins initialization. The tests tick the engine until a state is reached, change
 * the consent client or web view they share with the application, and read the effect through the
 * static advertising facade or the ad SDK client.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "clients/admediation/LocalAdMediationSdk.h"
#include "clients/apputility/ScreenUtility.h"
#include "clients/consent/LocalConsentClient.h"
#include "clients/prebid/LocalPrebidSdk.h"
#include "clients/webview/InAppWebView.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "sdk/adnetwork/AppLovinInstaller.h"
#include "sdk/advertising/BrisvaneAdvertising.h"
#include "sdk/core/Brisvane.h"
#include "sdk/core/ModuleEntry.h"
#include "sdk/mediationads/AdvertisingConfiguration.h"
#include "sdk/privacypolicy/AdMobConsentManager.h"
#include "sdk/privacypolicy/BrisvanePrivacyPolicy.h"
#include "sdk/privacypolicy/IPrivacyPolicyService.h"
#include "sdk/privacypolicy/PrivacyPolicyModuleInstaller.h"
#include "sdk/privacypolicy/PrivacyPolicySettings.h"
#include "sdk/core/Settings.h"
#include "sdk/webpresenter/InAppWebPresenterInstaller.h"
#include "support/LogCapture.h"

namespace {

using brisvane::AdType;
using brisvane::Brisvane;
using brisvane::BrisvaneAdvertising;
using brisvane::IPrivacyPolicyService;

// StartAndLoad asks the ad SDK about these exact ids, so they must match the units that the
// configured settings request; otherwise the wait for loaded ads runs out.
const std::string kInter = "interstitial-android-unit";
const std::string kRewarded = "rewarded-android-unit";

// The start-up of the application with its consent, privacy, web-presenter and advertising
// modules, on the local consent library, web view and ad-network stand-ins. The player accepted
// the privacy window before, so start-up runs on its own.
class ConsentAndLocksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Brisvane::Reset();
    engine::PlayerPrefs::DeleteAll();
    // The two keys are written after DeleteAll, which would wipe them if it came later.
    engine::PlayerPrefs::SetInt(IPrivacyPolicyService::GdprKey, 1);
    engine::PlayerPrefs::SetInt(IPrivacyPolicyService::TcfGdprKey, 1);
    consent = std::make_shared<clients::LocalConsentClient>();
    clients::ConsentClient::Use(consent);
    webViews = std::make_shared<clients::LocalInAppWebViewLibrary>();
    clients::InAppWebViewLibrary::Use(webViews);
    clients::ScreenUtility::Use(std::make_shared<clients::DesktopScreenUtility>(1080, 1920));
    sdk = std::make_shared<clients::LocalAdMediationSdk>();
    clients::AdMediationSdk::Use(sdk);
    clients::PrebidSdk::Use(std::make_shared<clients::LocalPrebidSdk>());
    auto& core = Brisvane::Settings().coreSettings;
    core.IsAttEnabled = false;
    core.IsAnalyticsEnabled = false;
    Brisvane::Settings().privacyPolicySettings->AndroidPrivacyPolicyLink = "https://example.org/privacy";
  }
  // The clients are registered process-wide, so each registration is replaced with nullptr here to
  // keep one test's objects out of the next. The first test also calls this by hand between its
  // table rows.
  void TearDown() override {
    Brisvane::Reset();
    BrisvaneAdvertising::ResetStatics();
    engine::PlayerPrefs::DeleteAll();
    clients::ConsentClient::Use(nullptr);
    clients::InAppWebViewLibrary::Use(nullptr);
    clients::ScreenUtility::Use(nullptr);
    clients::AdMediationSdk::Use(nullptr);
    clients::PrebidSdk::Use(nullptr);
  }
  // Configures the modules and begins initialization without waiting for it to finish; callers
  // tick until Brisvane::IsInitialized() holds. Clients have to be scripted before this call if
  // start-up is to see the change.
  void Start(bool withConsentManager = true) {
    static const brisvane::ModuleEntry all[] = {
        {"webpresenter", &brisvane::WebPresenterConfiguration::Configure},
        {"admobconsent", &brisvane::AdMobConsentConfiguration::Configure},
        {"privacypolicy", &brisvane::PrivacyPolicyConfiguration::Configure},
        {"advertising", &brisvane::AdvertisingConfiguration::Configure},
        {"adnetwork", &brisvane::AppLovinAdvertisingConfiguration::Configure},
    };
    // Picks by position and leaves out index 1, the admobconsent entry. A module inserted or moved
    // in the list above shifts these indices.
    static const brisvane::ModuleEntry withoutConsent[] = {all[0], all[2], all[3], all[4]};
    if (withConsentManager) Brisvane::ConfigureModules(all);
    else Brisvane::ConfigureModules(withoutConsent);
    Brisvane::Initialize();
  }
  // Checks the condition before each tick, so one that already holds costs no frame, and checks
  // once more after the last. With the default of 3000 frames that is at most 3001 checks and 3000
  // ticks.
  template <class F>
  bool TickUntil(F done, int frames = 3000) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      engine.Tick();
    }
    return done();
  }
  // A failed assertion leaves only this helper, not the calling test, so the callers go on to
  // assert that the interstitial is available themselves.
  void StartAndLoad() {
    Start();
    ASSERT_TRUE(TickUntil([] { return Brisvane::IsInitialized(); }));
    ASSERT_TRUE(TickUntil([&] { return sdk->IsRewardedAdReady(kRewarded) && sdk->IsInterstitialReady(kInter); }));
    engine.StepFrames(2);
  }
  static bool Available(AdType type) { return BrisvaneAdvertising::IsAdAvailable(type, "p"); }

  // Declared before the engine, so it is destroyed after it and still captures what is logged
  // while the engine goes down.
  testing_support::LogCapture log;
  engine::Engine engine;
  std::shared_ptr<clients::LocalConsentClient> consent;
  std::shared_ptr<clients::LocalInAppWebViewLibrary> webViews;
  std::shared_ptr<clients::LocalAdMediationSdk> sdk;
};

TEST_F(ConsentAndLocksTest, TheAdSdkIsToldConsentOnlyWhenItIsSettledOutsideTheForm) {
  struct Case {
    const char* name;
    bool consentManager;
    std::function<void(clients::LocalConsentClient&)> script;
    // An empty optional means the ad SDK was given no consent value at all, which differs from
    // being told false.
    std::optional<bool> told;
  };
  const Case cases[] = {
      {"no consent manager: the window alone decides", false, [](clients::LocalConsentClient&) {}, true},
      {"NotRequired: outside the consent region", true, [](clients::LocalConsentClient& c) { c.inConsentRegion = false; }, true},
      {"Unknown: the consent information could not be had", true,
       [](clients::LocalConsentClient& c) { c.updateError = clients::FormError{2, "offline"}; }, std::nullopt},
      {"Required: the form is still open to the player", true,
       [](clients::LocalConsentClient& c) {
         // Consent is needed here but there is no form to ask with, so start-up has to finish
         // without an answer and without telling the ad SDK anything.
         c.inConsentRegion = true;
         c.formAvailable = false;
       },
       std::nullopt},
      {"Obtained: the form decided, the TC string tells", true,
       [](clients::LocalConsentClient& c) {
         c.inConsentRegion = true;
         // autoAnswer has three states: true and false answer the form at once, and an empty value
         // leaves it open. The refusal given here must not reach the ad SDK as an explicit false.
         c.autoAnswer = false;
       },
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework calls SetUp and TearDown once around the whole test, so each row repeats them
    // to get fresh clients and preferences. The engine and the log carry over from row to row.
    TearDown();
    SetUp();
    c.script(*consent);
    Start(c.consentManager);
    ASSERT_TRUE(TickUntil([] { return Brisvane::IsInitialized(); }));
    // The client was created for this row, so the count covers this start-up alone: exactly one
    // initialization, whichever way consent went.
    ASSERT_EQ(sdk->CountCalls("InitializeSdk"), 1u);
    EXPECT_EQ(sdk->HasUserConsent(), c.told);
    EXPECT_EQ(sdk->DoNotSell(), std::optional<bool>(false));
  }
}

TEST_F(ConsentAndLocksTest, TheOpenConsentFormLocksBannerAndInterstitialsInARealStartUp) {
  consent->inConsentRegion = true;
  consent->autoAnswer = true;  // the initial form, answered at start-up
  StartAndLoad();
  ASSERT_TRUE(Available(AdType::Interstitial));
  BrisvaneAdvertising::DisplayBanner("bottom");
  // Sixty times twenty allows 1200 frames, a tighter limit than the default of 3000.
  ASSERT_TRUE(TickUntil([&] { return sdk->IsBannerVisible("banner-android-unit"); }, 60 * 20));

  consent->autoAnswer.reset();  // the player takes their time over the update form
  brisvane::BrisvanePrivacyPolicy::ShowUpdateConsentForm();
  // The form may open some frames after the request, so the locks are examined only once it is
  // really open.
  ASSERT_TRUE(TickUntil([&] { return consent->IsFormOpen(); }));
  EXPECT_FALSE(Available(AdType::Interstitial));
  EXPECT_FALSE(Available(AdType::Banner));
  EXPECT_TRUE(Available(AdType::RewardedVideo)) << "rewarded videos are never locked by the form";
  EXPECT_FALSE(sdk->IsBannerVisible("banner-android-unit")) << "the banner goes while the form shows";

  consent->AnswerForm(true);
  ASSERT_TRUE(TickUntil([] { return Available(AdType::Interstitial); }));
  EXPECT_TRUE(Available(AdType::Banner));
  // No second DisplayBanner call is made, so the banner returns on the strength of the first one.
  // Availability and visibility are checked separately, because the banner may need further frames
  // to appear after the lock is gone.
  EXPECT_TRUE(TickUntil([&] { return sdk->IsBannerVisible("banner-android-unit"); })) << "still wanted: back once unlocked";
}

TEST_F(ConsentAndLocksTest, TheInAppWebPageLocksBannerAndInterstitialsInARealStartUp) {
  StartAndLoad();
  ASSERT_TRUE(Available(AdType::Interstitial));
  brisvane::BrisvanePrivacyPolicy::ShowPrivacyPolicy();
  // No tick separates opening the page from the checks below, so the lock must already be in place
  // when ShowPrivacyPolicy returns.
  auto* page = webViews->Last();
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(Available(AdType::Interstitial));
  EXPECT_FALSE(Available(AdType::Banner));
  EXPECT_TRUE(Available(AdType::RewardedVideo));
  ASSERT_TRUE(page->RequestClose());
  // One frame is all that the unlocking is allowed after the page accepts the close request.
  engine.Tick();
  EXPECT_TRUE(Available(AdType::Interstitial));
  EXPECT_TRUE(Available(AdType::Banner));
}

}  // namespace
