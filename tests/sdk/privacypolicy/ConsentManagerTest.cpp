/*
 * Drives the consent manager through the public privacy facade after start-up and checks form
 * numbering, error handling and reset. A request travels from the facade to the manager and on to
 * the local consent library, whose fields decide how it answers, and the results are read from
 * stored preferences, the log and the recording analytics service. Forms open and close over
 * several frames, so the tests tick the engine until the manager reports that the request is over.
 * A second, smaller suite runs the same facade with no consent manager bound.
 */
#include <gtest/gtest.h>

#include "PrivacyFixture.h"
#include "sdk/core/IModulesInitializer.h"
#include "sdk/privacypolicy/BrisvanePrivacyPolicy.h"
#include "sdk/privacypolicy/IPrivacyPolicyService.h"

namespace {

using brisvane::Brisvane;
using brisvane::BrisvanePrivacyPolicy;

// An accepted player in the consent region whose start-up is done, with analytics recorded.
class ConsentManagerTest : public privacy_testing::PrivacyFixture {
 protected:
  // Order matters here: the user service, the stored acceptances and the library's answers must be
  // in place before Configure and Start, because the start-up already uses them. With both
  // acceptance keys at 1 no privacy window waits for a click, and autoAnswer closes the start-up's
  // form, so initialization can finish unattended.
  void SetUp() override {
    PrivacyFixture::SetUp();
    users = std::make_shared<privacy_testing::RecordingUserService>();
    Brisvane::ServiceLocator().Bind<brisvane::IAnalyticsUserService>().FromInstance(users);
    engine::PlayerPrefs::SetInt(brisvane::IPrivacyPolicyService::GdprKey, 1);
    engine::PlayerPrefs::SetInt(brisvane::IPrivacyPolicyService::TcfGdprKey, 1);
    consent->inConsentRegion = true;
    consent->autoAnswer = true;
    Configure();
    Start();
    ASSERT_TRUE(TickUntil([] { return Brisvane::IsInitialized(); }));
    // The cast reaches members that the interface pointer does not offer, such as
    // isUpdateFormShowing and cachedInfos.
    manager = std::dynamic_pointer_cast<brisvane::AdMobConsentManager>(Brisvane::ServiceLocator().Resolve<brisvane::IConsentManager>());
    ASSERT_NE(manager, nullptr);
    // The event is static and outlives a test, so handlers are dropped here and again in TearDown.
    BrisvanePrivacyPolicy::OnConsentFormClosed.Clear();
  }
  void TearDown() override {
    BrisvanePrivacyPolicy::OnConsentFormClosed.Clear();
    PrivacyFixture::TearDown();
  }
  void ShowUpdateFormAndWait() {
    BrisvanePrivacyPolicy::ShowUpdateConsentForm();
    // TickUntil tests its condition before running a frame, so one frame goes first to let the
    // request get under way. A failed assertion below leaves this helper only, not the calling
    // test.
    engine.Tick();
    ASSERT_TRUE(TickUntil([&] { return !manager->isUpdateFormShowing(); }));
  }

  std::shared_ptr<privacy_testing::RecordingUserService> users;
  std::shared_ptr<brisvane::AdMobConsentManager> manager;
};

TEST_F(ConsentManagerTest, TwoSuccessfulFormsAdvanceTheFormNumberFromOneToThree) {
  // Without an analytics module the infos wait; the start-up's own form counted already.
  engine::PlayerPrefs::SetInt(brisvane::AdMobConsentManager::FormNumKey, 1);
  int closed = 0;
  auto connection1 = BrisvanePrivacyPolicy::OnConsentFormClosed.Add([&] { ++closed; });
  ShowUpdateFormAndWait();
  ShowUpdateFormAndWait();
  // Each form that closes well adds one: 1 becomes 2, then 3. The number reported when a form is
  // tried is the one before that step, hence tries of 1 and 2.
  EXPECT_EQ(brisvane::AdMobConsentManager::FormNum(), 3);
  EXPECT_EQ(closed, 2);
  EXPECT_TRUE(log.Contains("CMP form closed."));
  EXPECT_TRUE(log.Contains("AdMobConsentManager: OnCloseUpdateConsentForm:ConsentStatus: Obtained"));
  EXPECT_EQ(users->tries, (std::vector<int>{1, 2}));
}

TEST_F(ConsentManagerTest, AFormClosedWithAnErrorHandsNothingAndKeepsTheNumber) {
  // With no automatic answer the form stays open until the test closes it, here with an error.
  consent->autoAnswer.reset();
  const int before = brisvane::AdMobConsentManager::FormNum();
  const size_t cachedBefore = manager->cachedInfos().size();
  BrisvanePrivacyPolicy::ShowUpdateConsentForm();
  // The form opens some frames after the request, and FailForm needs an open form to act on.
  ASSERT_TRUE(TickUntil([&] { return consent->IsFormOpen(); }));
  consent->FailForm({7, "dismissed"});
  ASSERT_TRUE(TickUntil([&] { return !manager->isUpdateFormShowing(); }));
  // The number and the cached infos stay as they were because an error is not a completed form;
  // the status is still Obtained from the start-up's form.
  EXPECT_EQ(brisvane::AdMobConsentManager::FormNum(), before);
  EXPECT_EQ(manager->cachedInfos().size(), cachedBefore);
  EXPECT_TRUE(log.Contains("AdMobConsentManager: OnCloseUpdateConsentForm: Code: 7 Message: dismissedConsentStatus: Obtained"));
}

TEST_F(ConsentManagerTest, AnUpdateRequestThatEndsEarlyDoesNotBlockLaterRequests) {
  consent->formAvailable = false;
  BrisvanePrivacyPolicy::ShowUpdateConsentForm();
  // The showing flag must also drop when no form ever appeared, or the second request below would
  // be turned away.
  ASSERT_TRUE(TickUntil([&] { return !manager->isUpdateFormShowing(); }));
  EXPECT_EQ(consent->formsShown, 1);  // only the start-up's form

  consent->formAvailable = true;
  ShowUpdateFormAndWait();
  EXPECT_EQ(consent->formsShown, 2);
}

TEST_F(ConsentManagerTest, AStoredFormNumberBelowOneReadsAsOne) {
  engine::PlayerPrefs::SetInt(brisvane::AdMobConsentManager::FormNumKey, -4);
  // The stored -4 is replaced on reading, so callers get a number of at least 1.
  EXPECT_EQ(brisvane::AdMobConsentManager::FormNum(), 1);
  EXPECT_TRUE(log.Contains("is not a form number; using 1"));
}

TEST_F(ConsentManagerTest, LoadAndInformationErrorsAreLoggedAndTheFlowGoesOn) {
  // Forgets the consent given at start-up, so the request has to ask for the information again.
  // Both errors are set at once, but the first request stops at updateError and never comes to
  // loadError.
  consent->Reset();
  consent->updateError = clients::FormError{3, "offline"};
  consent->loadError = clients::FormError{4, "no form"};
  BrisvanePrivacyPolicy::ShowUpdateConsentForm();
  ASSERT_TRUE(TickUntil([&] { return !manager->isUpdateFormShowing(); }));
  EXPECT_TRUE(log.Contains("AdMobConsentManager: OnInitializeConsentInfo: Failed withErrorCode: 3 and Message: offline"));
  // Unknown after the failed update: the request ends without a form.
  EXPECT_FALSE(BrisvanePrivacyPolicy::IsConsentFormAvailable());

  consent->updateError.reset();
  BrisvanePrivacyPolicy::ShowUpdateConsentForm();
  // Waits for the load error itself first: the showing flag alone could not tell a failed load
  // from a request that ended sooner.
  ASSERT_TRUE(TickUntil([&] { return log.Contains("Form failed to load"); }));
  ASSERT_TRUE(TickUntil([&] { return !manager->isUpdateFormShowing(); }));
  EXPECT_TRUE(log.Contains("AdMobConsentManager: OnConsentFormLoaded: Form failed to load: Code: 4 Message: no form ConsentStatus: Required"));
}

TEST_F(ConsentManagerTest, ResetMakesTheLibraryForgetTheConsent) {
  // Makes sure there is a consent string to lose; otherwise the last check would hold without any
  // reset.
  ASSERT_FALSE(engine::PlayerPrefs::GetString("IABTCF_TCString").empty());
  BrisvanePrivacyPolicy::ResetConsentFormStatus();
  EXPECT_EQ(consent->resets, 1);
  EXPECT_EQ(manager->Status(), clients::ConsentStatus::Unknown);
  EXPECT_TRUE(engine::PlayerPrefs::GetString("IABTCF_TCString").empty());
}

// Derives straight from PrivacyFixture, so the start-up with a consent manager in
// ConsentManagerTest is not run.
class FacadeWithoutConsentManagerTest : public privacy_testing::PrivacyFixture {};

TEST_F(FacadeWithoutConsentManagerTest, AnswersFalseAndIgnoresFormRequests) {
  engine::PlayerPrefs::SetInt(brisvane::IPrivacyPolicyService::GdprKey, 1);
  Configure(false);
  Start();
  ASSERT_TRUE(TickUntil([] { return Brisvane::IsInitialized(); }));
  EXPECT_FALSE(BrisvanePrivacyPolicy::IsConsentFormAvailable());
  BrisvanePrivacyPolicy::ShowUpdateConsentForm();
  BrisvanePrivacyPolicy::ResetConsentFormStatus();
  // Forms need frames to open, so a request that slipped through would show up within these.
  engine.StepFrames(5);
  EXPECT_EQ(consent->formsShown, 0);
  EXPECT_EQ(consent->resets, 0);
}

}  // namespace
