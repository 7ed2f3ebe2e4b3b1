/*
 * Checks two callbacks of the local in-app web view: the close handler, whose return value lets a
 * shown view close or keeps it open, and the load-error handler, which gets the address of the
 * last loaded page with the status and message given to FailLoad.
 */
#include <gtest/gtest.h>

#include "clients/webview/InAppWebView.h"

namespace {

TEST(InAppWebViewTest, TheCloseHandlerDecidesWhetherTheViewCloses) {
  clients::LocalInAppWebViewLibrary library;
  auto view = std::static_pointer_cast<clients::LocalInAppWebView>(library.CreateView());
  view->Show(false, false, 0.4f);
  // The handler captures this by reference, so flipping it later changes the answer without
  // installing a new handler.
  bool allow = false;
  int asked = 0;
  view->SetOnShouldClose([&] {
    ++asked;
    return allow;
  });
  EXPECT_FALSE(view->RequestClose());
  EXPECT_TRUE(view->shown);
  allow = true;
  EXPECT_TRUE(view->RequestClose());
  EXPECT_FALSE(view->shown);
  EXPECT_FALSE(view->RequestClose());  // already closed: not asked again
  EXPECT_EQ(asked, 2);
}

TEST(InAppWebViewTest, LoadErrorsNameTheLastLoadedPage) {
  clients::LocalInAppWebView view;
  std::string url, message;
  int status = 0;
  view.SetOnLoadError([&](const std::string& u, int s, const std::string& m) {
    url = u;
    status = s;
    message = m;
  });
  view.Load("https://example.org/a");
  view.FailLoad(500, "server");
  EXPECT_EQ(url, "https://example.org/a");
  EXPECT_EQ(status, 500);
  EXPECT_EQ(message, "server");
}

}  // namespace
