/*
 * Follows the SDK's start-up from the first frame to IsInitialized for players with different
 * stored answers, in and out of the consent region. The consent information is updated first, then
 * the privacy window waits for a click if an acceptance is lacking, then the consent form must
 * close before the start completes. Two stored keys steer this: GdprKey for the plain acceptance
 * and TcfGdprKey for the one needed in the region. The remaining tests cover a silent library, a
 * broken window template and analytics that come up late.
 */
#include <gtest/gtest.h>

#include "PrivacyFixture.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIInput.h"
#include "sdk/core/AbstractModuleInstaller.h"
#include "sdk/core/IModulesInitializer.h"
#include "sdk/core/InitObserver.h"
#include "sdk/privacypolicy/IPrivacyPolicyService.h"
#include "sdk/privacypolicy/PrivacyPolicySettings.h"
#include "sdk/core/Settings.h"
#include "sdk/privacypolicy/PrivacyWindowView.h"

namespace {

using brisvane::Brisvane;
using brisvane::IPrivacyPolicyService;
using privacy_testing::PrivacyFixture;

constexpr const char* kAccept = brisvane::PrivacyPolicyController::AcceptButtonName;

// Gives an empty string when the window, its view or the text is not there, so a comparison fails
// with a readable message instead of following a null pointer.
std::string Description() {
  auto* window = PrivacyFixture::Window();
  if (!window || !window->currentView() || !window->currentView()->description) return "";
  return window->currentView()->description->text();
}

class StartupFlowTest : public PrivacyFixture {};

TEST_F(StartupFlowTest, AcceptedPlayerOutsideTheRegionStartsWithoutAnyWindow) {
  engine::PlayerPrefs::SetInt(IPrivacyPolicyService::GdprKey, 1);
  consent->inConsentRegion = false;
  Configure();
  Start();
  ASSERT_TRUE(TickUntil([] { return Brisvane::IsInitialized(); }));
  EXPECT_EQ(Window(), nullptr);
  EXPECT_FALSE(log.Contains("Request GDPR"));
  // The library is asked even though the player has accepted before; its answer, NotRequired, is
  // what lets the start go on with no window or form.
  EXPECT_EQ(consent->updateRequests, 1);
  EXPECT_TRUE(consent->callbacksOnMainThread);
  ASSERT_TRUE(consent->lastParameters.has_value());
  EXPECT_FALSE(consent->lastParameters->TagForUnderAgeOfConsent);
  EXPECT_TRUE(log.Contains("AdMobConsentManager: OnInitializeConsentInfo: Success with Status: NotRequired"));
  EXPECT_EQ(consent->formsShown, 0);
  // Stays 0 because the TCF acceptance was never asked for outside the region.
  EXPECT_EQ(Pref(IPrivacyPolicyService::TcfGdprKey), 0);
}

TEST_F(StartupFlowTest, FirstStartInTheRegionRunsUpdateWindowThenForm) {
  consent->inConsentRegion = true;
  Configure();
  Start();
  ASSERT_TRUE(TickUntil([] { return Window() != nullptr; }));
  engine.Tick();  // the window lays itself out when first active
  EXPECT_EQ(consent->updateRequests, 1);
  EXPECT_EQ(Description(), "Please review");  // the TCF placeholder
  EXPECT_EQ(consent->formsShown, 0);          // the consent form waits for the window
  // Enough frames to show that the start is really held by the window and not just slow.
  engine.StepFrames(30);
  EXPECT_EQ(Pref(IPrivacyPolicyService::GdprKey), 0);
  EXPECT_FALSE(Brisvane::IsInitialized());

  ASSERT_TRUE(engine::UIInput::ClickByName(kAccept));
  // Read straight after the click with no frame in between, so both keys must be written by the
  // click itself.
  EXPECT_EQ(Pref(IPrivacyPolicyService::GdprKey), 1);  // what the loading screen waits for
  EXPECT_EQ(Pref(IPrivacyPolicyService::TcfGdprKey), 1);
  ASSERT_TRUE(TickUntil([&] { return consent->IsFormOpen(); }));
  EXPECT_EQ(Window(), nullptr);
  engine.StepFrames(30);
  EXPECT_FALSE(Brisvane::IsInitialized());  // held until the consent form closes

  // The number still belongs to the open form; it moves from 1 to 2 when the form closes with an
  // answer.
  EXPECT_EQ(brisvane::AdMobConsentManager::FormNum(), 1);
  consent->AnswerForm(true);
  ASSERT_TRUE(TickUntil([] { return Brisvane::IsInitialized(); }));
  EXPECT_EQ(brisvane::AdMobConsentManager::FormNum(), 2);
  EXPECT_FALSE(engine::PlayerPrefs::GetString("IABTCF_TCString").empty());
  EXPECT_TRUE(log.Contains("AdMobConsentManager: OnCloseInitialConsentForm: ConsentStatus: Obtained"));

  auto observer = std::dynamic_pointer_cast<brisvane::InitObserver>(Brisvane::ServiceLocator().Resolve<brisvane::IInitObserver>());
  ASSERT_NE(observer, nullptr);
  // Using at() makes a missing PrivacyPolicy entry throw here instead of adding an empty one.
  const auto& records = observer->moduleInfos().at(brisvane::ModuleType::PrivacyPolicy).Records;
  std::vector<std::string> names;
  for (const auto& r : records) names.push_back(r.Name);
  // The three timings are looked up by name, so their order and any further records don't matter.
  EXPECT_NE(std::find(names.begin(), names.end(), "admob_consent_init_time"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "user_gdpr_time"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "user_consent_time"), names.end());
  EXPECT_TRUE(observer->PrivacyAcceptanceTime.has_value());
}

TEST_F(StartupFlowTest, PlayerWhoAcceptedBeforeTcfSeesTheWindowAgainWithTheTransitionText) {
  // Only the older key is set. In the region the TCF acceptance is still lacking, so the window
  // comes back, with a text for players who accepted earlier.
  engine::PlayerPrefs::SetInt(IPrivacyPolicyService::GdprKey, 1);
  consent->inConsentRegion = true;
  consent->autoAnswer = true;
  Configure();
  Start();
  ASSERT_TRUE(TickUntil([] { return Window() != nullptr; }));
  engine.Tick();
  // Searching backwards from position 0 can match only at the start, so this is a prefix test; the
  // rest of the text is free to change.
  EXPECT_EQ(Description().rfind("To be consistent with data protection laws in the EU", 0), 0u);
  ASSERT_TRUE(engine::UIInput::ClickByName(kAccept));
  EXPECT_EQ(Pref(IPrivacyPolicyService::TcfGdprKey), 1);
  ASSERT_TRUE(TickUntil([] { return Brisvane::IsInitialized(); }));
}

TEST_F(StartupFlowTest, WithoutAConsentManagerTheWindowAloneDecides) {
  Configure(/*withConsentManager=*/false);
  Start();
  ASSERT_TRUE(TickUntil([] { return Window() != nullptr; }));
  engine.Tick();
  EXPECT_EQ(Description(), "Please review");
  // Shows that no consent information was requested, which is why the plain description appears
  // and the click is enough to finish.
  EXPECT_EQ(consent->updateRequests, 0);
  ASSERT_TRUE(engine::UIInput::ClickByName(kAccept));
  ASSERT_TRUE(TickUntil([] { return Brisvane::IsInitialized(); }));
  EXPECT_EQ(Pref(IPrivacyPolicyService::GdprKey), 1);
  EXPECT_EQ(Pref(IPrivacyPolicyService::TcfGdprKey), 0);  // TCF is never needed
}

TEST_F(StartupFlowTest, ALibraryThatNeverAnswersDoesNotHoldTheStartUp) {
  engine::PlayerPrefs::SetInt(IPrivacyPolicyService::GdprKey, 1);
  // Far beyond the 10 s the SDK waits, so the start can complete only through the timeout.
  consent->latencySeconds = 1000.0;
  Configure();
  Start();
  // The limit of 1200 frames is 20 s at 60 frames a second, twice the timeout, so a start that
  // waited for the library's answer would fail here.
  ASSERT_TRUE(TickUntil([] { return Brisvane::IsInitialized(); }, 60 * 20));
  EXPECT_TRUE(log.Contains("consent information update got no answer within 10 s"));
}

TEST_F(StartupFlowTest, ABrokenOrMissingWindowTemplateFallsBackToTheBuiltInWindow) {
  struct Case {
    const char* name;
    // Chooses which fault is set up: true puts an unregistered name in the settings, false keeps
    // the usual name but replaces its template with an empty one.
    bool namedInSettings;  // else the registered template is broken
    const char* logged;
  };
  const Case cases[] = {
      {"no controller", false,
       "Privacy window template \"PrivacyPolicyWindow\" is missing or has no PrivacyPolicyController; showing the built-in window"},
      {"not registered", true,
       "Privacy window template \"NoSuchWindow\" is missing or has no PrivacyPolicyController; showing the built-in window"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Run by hand to give each case a new SDK and new preferences within one test. The log and the
    // engine are members and are not rebuilt, so lines from the first case remain; the template
    // name in the message tells the two cases apart.
    TearDown();
    SetUp();  // the settings come back with the SDK's reset
    if (c.namedInSettings) Brisvane::Settings().privacyPolicySettings->PrivacyPolicyWindowTemplate = "NoSuchWindow";
    Configure(false);
    // Registered after Configure so that this empty template is the one the start-up finds under
    // that name. It creates an object with no PrivacyPolicyController, which must count as broken.
    if (!c.namedInSettings) engine::Templates::Register("PrivacyPolicyWindow", [](engine::GameObject&) {});
    Start();
    // The loading gate waits on the player's answer: the fallback window must be there to give it.
    engine.StepFrames(30);
    EXPECT_TRUE(log.Contains(c.logged));
    EXPECT_FALSE(Brisvane::IsInitialized());
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Pref(IPrivacyPolicyService::GdprKey), 0) << "nothing is accepted for the player";
    ASSERT_TRUE(engine::UIInput::ClickByName(kAccept));
    ASSERT_TRUE(TickUntil([] { return Brisvane::IsInitialized(); }));
    EXPECT_EQ(Pref(IPrivacyPolicyService::GdprKey), 1);
    EXPECT_EQ(Window(), nullptr) << "the window goes once accepted";
  }
}

// An analytics module that ends only when told to.
class HeldAnalytics final : public brisvane::AbstractModuleInstaller {
 public:
  // Keeps a reference to the caller's flag, so the flag must live for as long as the routine can
  // still poll it.
  explicit HeldAnalytics(bool& release) : release_(release) {}
  brisvane::ModuleType Module() const override { return brisvane::ModuleType::Analytics; }
  engine::Routine Initialize() override { return Run(this); }

 protected:
  void InstallModule() override {}

 private:
  // The coroutine holds a plain pointer to the module, so the module must outlive it. The wait
  // checks the flag as frames pass, and SetInitialized comes after it, which keeps analytics, and
  // with it the whole start-up, unfinished until the test sets the flag.
  static engine::Routine Run(HeldAnalytics* self) {
    engine::WaitUntil wait{[self] { return self->release_; }};
    co_await std::move(wait);
    self->SetInitialized(true);
  }
  bool& release_;
};

TEST_F(StartupFlowTest, AFormClosedBeforeAnalyticsIsReportedOnceAnalyticsIsUp) {
  auto users = std::make_shared<privacy_testing::RecordingUserService>();
  Brisvane::ServiceLocator().Bind<brisvane::IAnalyticsUserService>().FromInstance(users);
  bool release = false;
  // Added before Start so that the held module takes part in this start-up.
  Brisvane::ServiceLocator().AddInstaller(std::make_shared<HeldAnalytics>(release));
  engine::PlayerPrefs::SetInt(IPrivacyPolicyService::GdprKey, 1);
  engine::PlayerPrefs::SetInt(IPrivacyPolicyService::TcfGdprKey, 1);
  consent->inConsentRegion = true;
  // The automatic answer here is a refusal: a form closed that way is still a closed form and must
  // be reported.
  consent->autoAnswer = false;
  Configure();
  Start();
  auto manager = std::dynamic_pointer_cast<brisvane::AdMobConsentManager>(Brisvane::ServiceLocator().Resolve<brisvane::IConsentManager>());
  // The consent step completes while analytics is held, so the two modules do not wait for each
  // other at this point.
  ASSERT_TRUE(TickUntil([&] { return manager->isInitialFormPassed(); }));
  engine.StepFrames(5);
  EXPECT_TRUE(users->closed.empty());
  // The info has to be kept by the manager, since analytics can't take it yet; releasing the
  // module below must deliver it once and empty the cache.
  ASSERT_EQ(manager->cachedInfos().size(), 1u);

  release = true;
  ASSERT_TRUE(TickUntil([] { return Brisvane::IsInitialized(); }));
  ASSERT_EQ(users->closed.size(), 1u);
  // Carries the number the form had when it was shown, not the count after it closed.
  EXPECT_EQ(users->closed[0].Num, 1);
  EXPECT_EQ(users->closed[0].TcfString, engine::PlayerPrefs::GetString("IABTCF_TCString"));
  EXPECT_EQ(users->closed[0].AdditionalConsents, "2~~dv.");
  EXPECT_GE(users->closed[0].Time, 0.f);
  EXPECT_TRUE(manager->cachedInfos().empty());
}

}  // namespace
