/*
 * Drives the SDK's in-app web presenter against a local web view library. The fixture puts that
 * library in place before each test and clears it afterwards, resetting the SDK both times. One
 * test follows a presenter from configuration through showing a page to its destruction; the other
 * makes view creation fail and checks the state left behind.
 */
#include <gtest/gtest.h>

#include "clients/webview/InAppWebView.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Object.h"
#include "sdk/core/Brisvane.h"
#include "sdk/webpresenter/InAppWebPresenter.h"
#include "sdk/webpresenter/InAppWebPresenterInstaller.h"
#include "sdk/webpresenter/NativeWebPresenter.h"
#include "support/LogCapture.h"

namespace {

using brisvane::Brisvane;

class InAppWebPresenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Brisvane::Reset();
    library = std::make_shared<clients::LocalInAppWebViewLibrary>();
    clients::InAppWebViewLibrary::Use(library);
  }
  void TearDown() override {
    Brisvane::Reset();
    clients::InAppWebViewLibrary::Use(nullptr);
  }
  std::shared_ptr<clients::LocalInAppWebViewLibrary> library;
  testing_support::LogCapture log;
  // Declared last, so it is destroyed first: the log capture and library members outlive the
  // engine's destructor.
  engine::Engine engine;
};

TEST_F(InAppWebPresenterTest, InstalledWhileLoadingItReplacesTheFallbackAndLivesOnTheRoot) {
  brisvane::WebPresenterConfiguration::Configure();  // before the root exists
  Brisvane::Initialize();
  // Capped at 100 ticks, so an initialization that never finishes fails the assertion below
  // instead of hanging.
  for (int i = 0; i < 100 && !Brisvane::IsInitialized(); ++i) engine.Tick();
  ASSERT_TRUE(Brisvane::IsInitialized());
  auto presenter = Brisvane::WebPresenter();
  ASSERT_NE(presenter, nullptr);
  auto* inApp = dynamic_cast<brisvane::InAppWebPresenter*>(presenter.get());
  ASSERT_NE(inApp, nullptr);
  EXPECT_EQ(inApp->gameObject(), Brisvane::Instance().rootObject());
  EXPECT_EQ(engine::Object::FindObjectOfType<brisvane::NativeWebPresenter>(), nullptr);
  // The advertising manager listens to the same object as a web view.
  EXPECT_NE(dynamic_cast<brisvane::IWebView*>(presenter.get()), nullptr);

  presenter->Show("https://example.org/page");
  // Fatal on mismatch, because the last view is dereferenced further down.
  ASSERT_EQ(library->views().size(), 1u);
  engine::Object::DestroyImmediate(inApp);
  EXPECT_TRUE(library->Last()->closed);  // the page goes with its presenter
  EXPECT_EQ(Brisvane::WebPresenter(), nullptr);
}

TEST_F(InAppWebPresenterTest, AViewThatCannotBeMadeLeavesThePresenterReady) {
  struct NoViews final : clients::InAppWebViewLibrary {
    std::shared_ptr<clients::InAppWebView> CreateView() override { return nullptr; }
  };
  // Replaces the library from SetUp; TearDown clears whichever one is current.
  clients::InAppWebViewLibrary::Use(std::make_shared<NoViews>());
  auto* presenter = Brisvane::Instance().rootObject()->AddComponent<brisvane::InAppWebPresenter>();
  presenter->Show("https://example.org/page");
  // A null view must leave neither an active state nor a remembered URL, only the log line.
  EXPECT_FALSE(presenter->isActive());
  EXPECT_TRUE(presenter->currentUrl().empty());
  EXPECT_TRUE(log.Contains("the web view could not be created"));
}

}  // namespace
