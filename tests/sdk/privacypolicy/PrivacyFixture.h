/*
 * Shared base for the privacy tests: it swaps the platform libraries for local ones that a test
 * can steer and inspect. A test first sets preferences and library answers, then calls Configure,
 * then Start, and from there moves time on with TickUntil or the engine itself. Because the SDK,
 * the preferences and the library slots are static, SetUp and TearDown both reset them, and
 * TearDown also empties the slots.
 */
#pragma once
// A fresh engine, SDK, consent library, web view library and screen per test, with the privacy
// and consent modules configured as the application does while it loads.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "clients/apputility/ScreenUtility.h"
#include "clients/consent/LocalConsentClient.h"
#include "clients/webview/InAppWebView.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Object.h"
#include "sdk/analytics/AnalyticsUserService.h"
#include "sdk/core/Brisvane.h"
#include "sdk/privacypolicy/AdMobConsentManager.h"
#include "sdk/privacypolicy/PrivacyPolicyController.h"
#include "sdk/privacypolicy/PrivacyPolicyModuleInstaller.h"
#include "support/LogCapture.h"

namespace privacy_testing {

// Records the consent reports that reach analytics.
class RecordingUserService final : public brisvane::IAnalyticsUserService {
 public:
  std::vector<brisvane::ICmpInfo> closed;
  // Form numbers in the order in which update forms were tried, so a test can compare the whole
  // sequence.
  std::vector<int> tries;
  void AddAnalyticsUser(std::shared_ptr<brisvane::IAnalyticsUser>) override {}
  void AddAnalyticsConversion(std::shared_ptr<brisvane::IAnalyticsConversion>) override {}
  void RegisterConversionSource(std::shared_ptr<brisvane::IConversionSource>) override {}
  void SendUserInfo() override {}
  void SendAppBackground() override {}
  void SendAppForeground() override {}
  void SendBrisvaneSdkInited(const brisvane::IBrisvaneInitInfo&) override {}
  void SendCmpClosed(const brisvane::ICmpInfo& info) override { closed.push_back(info); }
  void SendTryShowUpdateCmp(int formNumber) override { tries.push_back(formNumber); }
  void Initialize() override {}
  void Dispose() override {}
};

class PrivacyFixture : public ::testing::Test {
 public:
  // Returns null when no window exists, which tests use as the sign that it was never shown or has
  // gone. It is public and static so that free helper functions can call it too.
  static brisvane::PrivacyPolicyController* Window() {
    return engine::Object::FindObjectOfType<brisvane::PrivacyPolicyController>();
  }

 protected:
  void SetUp() override {
    brisvane::Brisvane::Reset();
    engine::PlayerPrefs::DeleteAll();
    consent = std::make_shared<clients::LocalConsentClient>();
    // The fixture keeps its own pointer as well, so tests can change the library's answers while
    // the SDK is using it.
    clients::ConsentClient::Use(consent);
    webViews = std::make_shared<clients::LocalInAppWebViewLibrary>();
    clients::InAppWebViewLibrary::Use(webViews);
    screen = std::make_shared<clients::DesktopScreenUtility>(1080, 1920);
    clients::ScreenUtility::Use(screen);
  }
  void TearDown() override {
    brisvane::Brisvane::Reset();
    // A static member, so a value set during one test would still be there in the next.
    brisvane::AnalyticsUserService::IsConsentManagerBound = nullptr;
    engine::PlayerPrefs::DeleteAll();
    clients::ConsentClient::Use(nullptr);
    clients::InAppWebViewLibrary::Use(nullptr);
    clients::ScreenUtility::Use(nullptr);
  }

  // The module entries as the application runs them; withConsentManager adds the consent module.
  void Configure(bool withConsentManager = true) {
    // Runs ahead of the privacy module's entry. Without it no consent manager is bound, and the
    // privacy window alone gates the start.
    if (withConsentManager) brisvane::AdMobConsentConfiguration::Configure();
    brisvane::PrivacyPolicyConfiguration::Configure();
  }
  // Runs a single frame, so the start-up is normally still under way on return; tests wait for
  // IsInitialized themselves.
  void Start() {
    brisvane::Brisvane::Initialize();
    engine.Tick();
  }
  bool TickUntil(const std::function<bool()>& done, int maxFrames = 3000) {
    // The condition is tested before each frame, so nothing runs if it already holds. It is tested
    // once more on return, which lets a change made in the last frame count, so done must be free
    // of side effects.
    for (int i = 0; i < maxFrames && !done(); ++i) engine.Tick();
    return done();
  }
  // With the default fallback, a missing key and a stored 0 look the same.
  static int Pref(const char* key, int fallback = 0) { return engine::PlayerPrefs::GetInt(key, fallback); }

  testing_support::LogCapture log;
  std::shared_ptr<clients::LocalConsentClient> consent;
  std::shared_ptr<clients::LocalInAppWebViewLibrary> webViews;
  std::shared_ptr<clients::DesktopScreenUtility> screen;
  // Declared last, so it is destroyed first among the members, and only after TearDown has reset
  // the SDK.
  engine::Engine engine;
};

}  // namespace privacy_testing
