/*
 * Exercises the SDK's smaller helpers in a live scene: translations and the label that follows
 * them, the safe-area fit, the privacy texts, templates loaded by type, two small components and
 * the web presenter chosen at start-up. The tests build their objects, tick the engine where a
 * helper needs a frame to react, and then read back component state or the captured log. The
 * screen utility and the web view are process-wide, so the fixture removes them before the base
 * fixture resets the SDK.
 */
#include <gtest/gtest.h>

#include "SdkFixture.h"
#include "clients/apputility/ScreenUtility.h"
#include "clients/webview/WebView.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/core/CanvasSafeAreaApplier.h"
#include "sdk/core/DestroyButton.h"
#include "sdk/core/DevelopmentBuild.h"
#include "sdk/core/LocalizationJsonParser.h"
#include "sdk/core/LocalizationManager.h"
#include "sdk/core/PrivacyPolicyTexts.h"
#include "sdk/core/ResourcesUtility.h"
#include "sdk/core/TMPTextLocalizer.h"
#include "sdk/core/IWebPresenter.h"
#include "sdk/webpresenter/NativeWebPresenter.h"

namespace {

using brisvane::Brisvane;
using brisvane::LocalizationManager;
using brisvane::SystemLanguage;

class HelpersTest : public sdk_testing::SdkFixture {
 protected:
  void TearDown() override {
    clients::ScreenUtility::Use(nullptr);
    clients::WebView::Use(nullptr);
    SdkFixture::TearDown();
  }
  // Returns the manager bound in the SDK's own locator. The text localizer is given only a key, so
  // it has to read from this same manager for the tests to see its changes.
  std::shared_ptr<brisvane::ILocalizationManager> Localization() { return Brisvane::ServiceLocator().Resolve<brisvane::ILocalizationManager>(); }
};

// Lookup tries the requested language, then English, then gives an empty string. "quit" has a
// blank Chinese text and so yields "Quit" with a log line; "missing" yields "".
TEST_F(HelpersTest, TranslationsFromATableFallBackToEnglish) {
  // Texts match Languages by position, so "开始" belongs to zh_HANS. The table has awkward spots on
  // purpose: an unknown language code, a row with a blank second text and no third, and a key that
  // is only a space.
  auto model = brisvane::LocalizationJsonParser::Parse(R"({"Languages": ["en", "zh_HANS", "xx"],
      "Entries": [{"Key": "play", "Texts": ["Play", "开始", "?"]}, {"Key": "quit", "Texts": ["Quit", " "]},
                  {"Key": " ", "Texts": ["blank key"]}]})");
  ASSERT_TRUE(model);
  auto manager = Localization();
  manager->AddTranslations(&*model);
  EXPECT_TRUE(log.Contains("Not supported language: xx"));
  EXPECT_EQ(manager->Translate("play", SystemLanguage::ChineseSimplified), "开始");
  EXPECT_EQ(manager->Translate("quit", SystemLanguage::ChineseSimplified), "Quit");
  EXPECT_TRUE(log.Contains("Trying to get text (quit) in default language: English"));
  EXPECT_EQ(manager->Translate("missing"), "");
  EXPECT_TRUE(log.Contains("Key missing is not presented."));
  EXPECT_EQ(manager->Translate("", SystemLanguage::English), "");

  // A known key keeps what it has; a second text for a language is skipped.
  manager->AddTranslations("play", {{SystemLanguage::English, "Go"}, {SystemLanguage::German, "Spielen"}});
  EXPECT_TRUE(log.Contains("Text (play) already presented in English. Skipped"));
  EXPECT_EQ(manager->Translate("play", SystemLanguage::English), "Play");
  EXPECT_EQ(manager->Translate("play", SystemLanguage::German), "Spielen");

  // Malformed JSON gives an empty result and a log line, not an exception, so a caller must test
  // the result before dereferencing it.
  EXPECT_FALSE(brisvane::LocalizationJsonParser::Parse("{not json"));
  EXPECT_TRUE(log.Contains("Failed to parse JSON: "));
}

// The first text appears after a tick, but a language change rewrites the label inside SetLanguage
// itself. While disabled the label ignores such changes, and enabling it looks the key up again.
TEST_F(HelpersTest, TextLocalizerFollowsTheLanguageWhileEnabled) {
  auto manager = Localization();
  manager->AddTranslation("title", SystemLanguage::English, "Arrows");
  manager->AddTranslation("title", SystemLanguage::ChineseSimplified, "箭");
  auto* object = engine::GameObject::Create("Label");
  auto* text = object->AddComponent<engine::Text>();
  // This differs from both translations, so the first check proves that the localizer wrote the
  // text.
  text->SetText("before");
  auto* localizer = object->AddComponent<brisvane::TMPTextLocalizer>();
  localizer->SetKey("title");
  engine.Tick();
  EXPECT_EQ(text->text(), "Arrows");
  manager->SetLanguage(SystemLanguage::ChineseSimplified);
  EXPECT_EQ(text->text(), "箭");
  localizer->SetEnabled(false);
  manager->SetLanguage(SystemLanguage::English);
  EXPECT_EQ(text->text(), "箭");
  // The language is English by now, so if the old key were still in use, enabling would show
  // "Arrows".
  localizer->SetKey("unknown");
  localizer->SetEnabled(true);
  EXPECT_EQ(text->text(), "箭");  // a blank translation leaves the text
}

// The rectangle is fitted twice: when the SDK root appears after the applier, and when the screen
// turns. Pixel insets are divided by the canvas scale factor, which is 2 here.
TEST_F(HelpersTest, SafeAreaAppliesWhenTheLateServiceArrivesAndOnRotation) {
  auto screen = std::make_shared<clients::DesktopScreenUtility>(1080, 1920);
  screen->SetSafeArea({0.f, 40.f, 1080.f, 1800.f});  // 80 px cut off at the top, 40 at the bottom
  clients::ScreenUtility::Use(screen);

  auto* canvasObject = engine::GameObject::Create("Window");
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->SetScaleFactor(2.f);
  auto* area = engine::RectTransform::Create("SafeArea", canvasObject->transform());
  auto* applier = canvasObject->AddComponent<brisvane::CanvasSafeAreaApplier>();
  // The second entry is an empty reference, which the applier has to pass over.
  applier->_safeAreaTransforms = {engine::Ref<engine::RectTransform>(area), engine::Ref<engine::RectTransform>()};
  engine.Tick();  // the SDK root does not exist yet: the applier waits for the bindings
  // This is the size the rectangle started with, so nothing has been applied yet.
  EXPECT_EQ(area->sizeDelta(), engine::Vector2(100.f, 100.f));

  Brisvane::Instance();
  // The insets are 40 px at the bottom and 1920 - 40 - 1800 = 80 px at the top, or 20 and 40
  // canvas units. The height shrinks by 60 and the centre moves by (20 - 40) / 2 = -10.
  EXPECT_EQ(area->sizeDelta(), engine::Vector2(0.f, -60.f));
  EXPECT_EQ(area->anchoredPosition(), engine::Vector2(0.f, -10.f));
  engine.Tick();  // the orientation service notes the portrait screen

  // Size and safe area both change before the tick, so the applier does not combine a new screen
  // with an old area.
  screen->SetScreen(1920, 1080);
  screen->SetSafeArea({100.f, 0.f, 1720.f, 1080.f});
  engine.Tick();  // the orientation service sees the change late in the frame
  // The insets are now 100 px left and 1920 - 100 - 1720 = 100 px right, or 50 units each. The
  // width shrinks by 100 and the centre stays, since both sides are equal.
  EXPECT_EQ(area->sizeDelta(), engine::Vector2(-100.f, 0.f));
  EXPECT_EQ(area->anchoredPosition(), engine::Vector2(0.f, 0.f));
}

// The second and fifth arguments are blank, one a space and one empty. Both are logged by argument
// name and stored unchanged, so a reader of the texts can still receive a blank.
TEST_F(HelpersTest, PrivacyTextsReportBlanksAndKeepThem) {
  brisvane::PrivacyPolicyTexts texts("welcome", " ", "tcf", "Privacy Policy", "", "enter");
  EXPECT_TRUE(log.Contains("Invalid text! Argument: defaultDescription"));
  EXPECT_TRUE(log.Contains("Invalid text! Argument: termsOfUseLinkText"));
  EXPECT_FALSE(log.Contains("Argument: header"));
  EXPECT_EQ(texts.DefaultDescription(), " ");
  EXPECT_EQ(texts.DefaultToTcfDescription(), "tcf");
  brisvane::PrivacyPolicyTexts copy;
  copy.FillTexts(texts);
  EXPECT_EQ(copy.AcceptButton(), "enter");
  EXPECT_EQ(copy.DefaultToTcfDescription(), "tcf");
}

TEST_F(HelpersTest, TemplatesByTypeAndTheSmallComponents) {
  // A template is a function that fills a new root object. The object takes its name from the last
  // part of the path, so "ui/Window" gives "Window".
  engine::Templates::Register("ui/Window", [](engine::GameObject& root) { root.AddComponent<engine::Canvas>(); });
  auto* parent = engine::GameObject::Create("Parent");
  auto* canvas = brisvane::ResourcesUtility::LoadAndInstantiate<engine::Canvas>("ui/Window", parent->transform());
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->gameObject()->name(), "Window");
  EXPECT_EQ(canvas->transform()->parent(), parent->transform());
  // The path is known but the root carries no Text: both the path and the component type have to
  // match, or the result is null.
  EXPECT_EQ(brisvane::ResourcesUtility::LoadAndInstantiate<engine::Text>("ui/Window"), nullptr);
  EXPECT_EQ(brisvane::ResourcesUtility::LoadAndInstantiate<engine::Canvas>("ui/None"), nullptr);
  EXPECT_TRUE(log.Contains("\"ui/None\" of type Canvas not found"));

  auto* victim = engine::GameObject::Create("Victim");
  auto* buttonObject = engine::GameObject::Create("Close");
  auto* destroy = buttonObject->AddComponent<brisvane::DestroyButton>();
  destroy->target = engine::Ref<engine::GameObject>(victim);
  // The reference turns false once its object is destroyed, so it can be tested when the raw
  // pointer no longer may be used.
  engine::Ref<engine::GameObject> victimRef(victim);
  // The test adds no Button itself. DestroyButton has to bring one along, as the result is
  // dereferenced directly.
  buttonObject->GetComponent<engine::Button>()->OnPointerClick();
  engine.Tick();
  EXPECT_FALSE(victimRef);
  buttonObject->GetComponent<engine::Button>()->OnPointerClick();  // target gone: nothing

  engine::Ref<engine::GameObject> devOnly(engine::GameObject::Create("DevPanel"));
  devOnly->AddComponent<brisvane::DevelopmentBuild>();
  engine.StepFrames(2);
#if QUIVER_DEVELOPER
  EXPECT_TRUE(devOnly);  // a developer build keeps developer objects
#else
  EXPECT_FALSE(devOnly);
#endif
}

// The fallback is used only if nothing is bound when start-up runs, and it then lives as a
// component on the SDK root. The second half binds its own presenter and expects no such
// component.
TEST_F(HelpersTest, StartUpBindsTheNativeWebPresenterUnlessOneIsBound) {
  brisvane::NativeWebPresenter::UseAsFallback();  // what the module's configuration entry does
  auto view = std::make_shared<clients::RecordingWebView>();
  clients::WebView::Use(view);
  Brisvane::Initialize();
  for (int i = 0; i < 50 && !Brisvane::IsInitialized(); ++i) engine.Tick();
  ASSERT_TRUE(Brisvane::IsInitialized());
  auto presenter = Brisvane::WebPresenter();
  ASSERT_NE(presenter, nullptr);
  EXPECT_NE(Brisvane::Instance().rootObject()->GetComponent<brisvane::NativeWebPresenter>(), nullptr);
  presenter->Show("https://example.org/privacy");
  // A blank address is dropped, so the view records just the first call.
  presenter->Show("  ");
  EXPECT_EQ(view->shown(), (std::vector<std::string>{"https://example.org/privacy"}));

  // The locator refuses a second bind of a type, so the SDK is reset before the test's own
  // presenter is bound. The bind must also come before Initialize, or the fallback would take the
  // place.
  Brisvane::Reset();
  struct Own final : brisvane::IWebPresenter {
    void Show(const std::string&) override {}
  };
  auto own = std::make_shared<Own>();
  Brisvane::ServiceLocator().Bind<brisvane::IWebPresenter>().FromInstance(own);
  Brisvane::Initialize();
  engine.StepFrames(3);
  EXPECT_EQ(Brisvane::WebPresenter(), own);
  EXPECT_EQ(Brisvane::Instance().rootObject()->GetComponent<brisvane::NativeWebPresenter>(), nullptr);
}

}  // namespace
