/*
 * Covers two things the player sees: the privacy window, with its layout, texts and icon, and the
 * links that open in an in-app web page. The layout tests create the window from its template
 * without starting the SDK, then change the screen and tick so that it can lay itself out again.
 * The link tests do start the SDK, with acceptance already stored, and open links through the
 * public facade; the local web view library then shows which pages were loaded and in what frame.
 */
#include <gtest/gtest.h>

#include "PrivacyFixture.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIInput.h"
#include "sdk/core/PrivacyPolicyTexts.h"
#include "sdk/privacypolicy/BrisvanePrivacyPolicy.h"
#include "sdk/privacypolicy/IPrivacyPolicyService.h"
#include "sdk/privacypolicy/PrivacyPolicyService.h"
#include "sdk/privacypolicy/PrivacyPolicyTemplates.h"
#include "sdk/privacypolicy/PrivacyWindowView.h"
#include "sdk/webpresenter/InAppWebPresenter.h"
#include "sdk/webpresenter/InAppWebPresenterInstaller.h"
#include "sdk/privacypolicy/PrivacyPolicySettings.h"
#include "sdk/core/Settings.h"

namespace {

using brisvane::Brisvane;
using brisvane::PrivacyPolicyController;

class WindowLayoutTest : public privacy_testing::PrivacyFixture {
 protected:
  // The template has to be registered by hand because no module is configured here. The one frame
  // lets the new window choose its view, so currentView is usable on return. The result is null if
  // the template gives no object or has no controller.
  PrivacyPolicyController* MakeWindow() {
    Brisvane::Instance();
    brisvane::PrivacyPolicyTemplates::Register();
    auto* made = engine::Templates::Instantiate("PrivacyPolicyWindow");
    engine.Tick();
    return made ? made->GetComponent<PrivacyPolicyController>() : nullptr;
  }
};

TEST_F(WindowLayoutTest, LandscapeFromASafeAreaOf481UnitsPortraitBelow) {
  struct Case {
    int width, height, leftInset;
    bool landscape;
  };
  // The width left after the inset decides, not the shape of the screen: 521 less 40 is 481 and
  // gives landscape, 520 less 40 is 480 and gives portrait. The first case is taller than it is
  // wide and still counts as landscape.
  const Case cases[] = {{481, 800, 0, true}, {480, 800, 0, false}, {521, 800, 40, true}, {520, 800, 40, false}, {1920, 1080, 0, true}};
  for (const auto& c : cases) {
    screen->SetScreen(c.width, c.height);
    screen->SetSafeArea({static_cast<float>(c.leftInset), 0.f, static_cast<float>(c.width - c.leftInset), static_cast<float>(c.height)});
    auto* window = MakeWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->currentView(), nullptr);
    EXPECT_EQ(window->currentView() == window->landscapeView.get(), c.landscape) << c.width << " - " << c.leftInset;
    EXPECT_EQ(window->currentView()->gameObject()->activeSelf(), true);
    // The view that was not chosen must be inactive, or both would be drawn and both accept
    // buttons would be active.
    auto* other = window->currentView() == window->landscapeView.get() ? window->portraitView.get() : window->landscapeView.get();
    EXPECT_FALSE(other->gameObject()->activeSelf());
    // The anchor is the inset as a share of the full width, for example 40 / 521, or about 0.077.
    EXPECT_FLOAT_EQ(window->safeArea->anchorMin().x, static_cast<float>(c.leftInset) / static_cast<float>(c.width));
    // Removed at once, so the next case starts with no window left over from this one.
    engine::Object::DestroyImmediate(window->gameObject());
  }
}

TEST_F(WindowLayoutTest, RotationSwitchesViewsAndMovesTheButtonListeners) {
  // The accept click at the end stores the answer through this service, which is otherwise bound
  // only when the module is configured.
  Brisvane::ServiceLocator().Bind<brisvane::IPrivacyPolicyService>().AsSingleton<brisvane::PrivacyPolicyService>();
  screen->SetScreen(400, 800);  // a phone's width in units (pixels over its density)
  auto* window = MakeWindow();
  ASSERT_NE(window, nullptr);
  auto* portrait = window->portraitView.get();
  EXPECT_EQ(window->currentView(), portrait);
  screen->SetScreen(800, 400);
  engine.Tick();  // the orientation service reports the change late in the frame
  engine.Tick();
  EXPECT_EQ(window->currentView(), window->landscapeView.get());
  EXPECT_FALSE(portrait->gameObject()->activeSelf());
  // The portrait view is inactive by now, so the click has to land on the landscape button. The
  // stored 1 proves that its listener was attached when the views switched.
  ASSERT_TRUE(engine::UIInput::ClickByName(PrivacyPolicyController::AcceptButtonName));
  EXPECT_EQ(Pref(brisvane::IPrivacyPolicyService::GdprKey), 1);
}

TEST_F(WindowLayoutTest, PopupIsARelativeSizeCappedAndCutToWholeUnits) {
  // Needs no scene object: PopupSize works from these four fields and the size passed in.
  brisvane::PrivacyWindowView view;
  struct Case {
    float relW, relH;
    int maxW, maxH;
    engine::Vector2 viewSize, expected;
  };
  // The relative size comes first, then the cap, and fractions are dropped, not rounded: 0.9 of
  // 1001 is 900.9 and gives 900, 0.8 of 1919 is 1535.2 and gives 1535. In the second case 0.6 of
  // 2400 is 1440, which the maximum cuts to 1200. A maximum of 0 or below means no cap.
  const Case cases[] = {
      {0.9f, 0.8f, 0, 0, {1001.f, 1919.f}, {900.f, 1535.f}},      // no maximum: the full relative size, truncated
      {0.6f, 0.9f, 1200, 0, {2400.f, 1080.f}, {1200.f, 972.f}},  // capped width
      {0.5f, 0.5f, -1, 300, {800.f, 800.f}, {400.f, 300.f}},     // a negative maximum is none
  };
  for (const auto& c : cases) {
    view.relativeWidth = c.relW;
    view.relativeHeight = c.relH;
    view.maxWidth = c.maxW;
    view.maxHeight = c.maxH;
    EXPECT_EQ(view.PopupSize(c.viewSize), c.expected);
  }
}

TEST_F(WindowLayoutTest, TextsComeFromTheBoundObjectAndTheIconFromTheSettings) {
  // Must come before MakeWindow, as the window takes over its texts while it is being set up.
  brisvane::SetPrivacyPolicyTexts(Brisvane::ServiceLocator(),
                                  brisvane::PrivacyPolicyTexts("Hello", "Plain text", "Tcf text", "PP", "ToU", "OK", ""));
  Brisvane::Settings().privacyPolicySettings->ApplicationIcon = "icons/app";
  auto* window = MakeWindow();
  ASSERT_NE(window, nullptr);
  auto* view = window->currentView();
  EXPECT_EQ(view->header->text(), "Hello");
  EXPECT_EQ(view->description->text(), "Plain text");  // no consent manager: TCF is not needed
  EXPECT_EQ(view->privacyLinkText->text(), "PP");
  EXPECT_EQ(view->acceptButtonText->text(), "OK");
  EXPECT_EQ(window->landscapeView->icon->sprite(), "icons/app");

  // A second call copies into the bound object.
  brisvane::SetPrivacyPolicyTexts(Brisvane::ServiceLocator(), brisvane::PrivacyPolicyTexts("Again", "d", "t", "p", "u", "a"));
  EXPECT_EQ(Brisvane::ServiceLocator().Resolve<brisvane::PrivacyPolicyTexts>()->Header(), "Again");
  // The second set leaves out the seventh text, and the getter then falls back to the TCF
  // description, here "t".
  EXPECT_EQ(Brisvane::ServiceLocator().Resolve<brisvane::PrivacyPolicyTexts>()->DefaultToTcfDescription(), "t");
}

TEST_F(WindowLayoutTest, BlankTextsAreReportedAndANullOverrideIsRefused) {
  // Built just for what its constructor logs. Blank covers empty text as well as text of spaces or
  // tabs, and it is reported without an exception, so the object still comes into being.
  brisvane::PrivacyPolicyTexts texts(" ", "", "t", "p", "u", "\t");
  EXPECT_TRUE(log.Contains("Invalid text! Argument: header"));
  EXPECT_TRUE(log.Contains("Invalid text! Argument: defaultDescription"));
  EXPECT_TRUE(log.Contains("Invalid text! Argument: acceptButton"));
  EXPECT_FALSE(log.Contains("Argument: tcfDescription"));
  brisvane::PrivacyPolicySettings settings;
  settings.SetPrivacyPolicyTexts(nullptr);
  EXPECT_TRUE(log.Contains("Texts overrides object is null!"));
  // The refused null leaves the override unset, so the optional has no value.
  EXPECT_FALSE(settings.PrivacyPolicyTextsOverride().has_value());
}

// Links through the in-app presenter.
class LinksTest : public privacy_testing::PrivacyFixture {
 protected:
  // The links are set before the start, and the Android and iOS ones differ so that a page shows
  // which was picked. The stored acceptance keeps the privacy window away, so the start completes
  // without a click.
  void SetUp() override {
    PrivacyFixture::SetUp();
    auto& s = *Brisvane::Settings().privacyPolicySettings;
    s.AndroidPrivacyPolicyLink = "https://example.org/privacy";
    s.AndroidTermsOfUseLink = "https://example.org/terms";
    s.IosPrivacyPolicyLink = "https://example.org/ios-privacy";
    brisvane::WebPresenterConfiguration::Configure();
    engine::PlayerPrefs::SetInt(brisvane::IPrivacyPolicyService::GdprKey, 1);
    Configure(false);
    Start();
    ASSERT_TRUE(TickUntil([] { return Brisvane::IsInitialized(); }));
    // This may still be null, since nothing has been opened yet; a test that needs the presenter
    // looks it up again after opening a link.
    presenter = engine::Object::FindObjectOfType<brisvane::InAppWebPresenter>();
  }
  brisvane::InAppWebPresenter* presenter = nullptr;
};

TEST_F(LinksTest, AndroidLinksOpenInsideTheAppOnePageAtATime) {
  int showed = 0, closed = 0;
  brisvane::BrisvanePrivacyPolicy::ShowPrivacyPolicy();
  presenter = engine::Object::FindObjectOfType<brisvane::InAppWebPresenter>();
  ASSERT_NE(presenter, nullptr);
  auto connection1 = presenter->OnShowed.Add([&] { ++showed; });
  auto connection2 = presenter->OnClosed.Add([&] { ++closed; });
  auto* view = webViews->Last();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->loaded, (std::vector<std::string>{"https://example.org/privacy"}));
  EXPECT_EQ(view->doneButtonText, "CLOSE");
  EXPECT_TRUE(view->toolbarShown);
  EXPECT_TRUE(view->zoomEnabled);
  EXPECT_FALSE(view->fade);
  EXPECT_FLOAT_EQ(view->transitionSeconds, 0.4f);

  brisvane::BrisvanePrivacyPolicy::ShowTermsOfUse();  // refused while the page is up
  // The count is unchanged, so the refused link did not even create a web view.
  EXPECT_EQ(webViews->views().size(), 1u);
  EXPECT_TRUE(log.Contains("Can't open url 'https://example.org/terms', cause web view already displayed!"));

  view->FailLoad(404, "not found");
  EXPECT_TRUE(log.Contains("URL 'https://example.org/privacy' load failed with status '404', error: 'not found'"));
  // A page that fails to load stays up, so the player still closes it and the closed event still
  // comes.
  EXPECT_TRUE(presenter->isActive());

  ASSERT_TRUE(view->RequestClose());
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(presenter->isActive());
  EXPECT_TRUE(presenter->currentUrl().empty());
  brisvane::BrisvanePrivacyPolicy::ShowTermsOfUse();
  // The library also lists views that have been closed, so a second entry means a new view was
  // made and not the old one used again.
  ASSERT_EQ(webViews->views().size(), 2u);
  EXPECT_EQ(webViews->Last()->loaded.back(), "https://example.org/terms");
  EXPECT_EQ(showed, 1);  // the first page was shown before this test listened
}

TEST_F(LinksTest, TheFrameIsTheScreenLessTheSystemBarsAndFollowsTheScreen) {
  // Reports a safe area that covers the whole screen but system bars of 60 and 120, so a frame
  // computed from the safe area would give different numbers.
  struct Bars final : clients::ScreenUtility {
    clients::NativeInsets GetSafeAreaInsets() override { return {}; }
    clients::NativeInsets GetSystemBarsInsets() override { return {60, 0, 120, 0}; }
    float GetDensity() override { return 1.f; }
    int ScreenWidth() override { return width; }
    int ScreenHeight() override { return height; }
    clients::ScreenRect SafeArea() override { return {0.f, 0.f, float(width), float(height)}; }
    int PlatformOrientation() override { return 1; }
    int width = 1080, height = 1920;
  };
  auto bars = std::make_shared<Bars>();
  // Replaces the fixture's screen before the page opens; TearDown clears the slot again.
  clients::ScreenUtility::Use(bars);
  brisvane::BrisvanePrivacyPolicy::ShowPrivacyPolicy();
  auto* view = webViews->Last();
  ASSERT_NE(view, nullptr);
  // The height is 1920 less 60 and 120, which is 1740, and the page starts below the first bar.
  // After the turn it is 1080 less 180, which is 900.
  EXPECT_EQ(view->frame, (clients::WebViewFrame{0.f, 60.f, 1080.f, 1740.f}));
  bars->width = 1920;
  bars->height = 1080;
  // One frame has to be enough for the open page to take on the new screen size.
  engine.Tick();
  EXPECT_EQ(view->frame, (clients::WebViewFrame{0.f, 60.f, 1920.f, 900.f}));
}

TEST_F(LinksTest, LinksThatAreNotHttpsAreRefused) {
  // One of these does begin with https but has a blank in its host, so checking the scheme alone
  // would let it through.
  const char* bad[] = {"", "   ", "http://example.org/privacy", "javascript:alert(1)", "https://exa mple.org", "file:///etc/passwd"};
  for (const char* link : bad) {
    // Changes the settings object that the running SDK resolves, so the next call already sees the
    // new link.
    Brisvane::ServiceLocator().Resolve<brisvane::PrivacyPolicySettings>()->AndroidPrivacyPolicyLink = link;
    brisvane::BrisvanePrivacyPolicy::ShowPrivacyPolicy();
  }
  // Checked after the loop, so a single page opened for any of the links makes the test fail.
  EXPECT_TRUE(webViews->views().empty());
  EXPECT_TRUE(log.Contains("only https links are shown"));
}

}  // namespace
