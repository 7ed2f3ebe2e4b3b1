/*
 * Shows one https page at a time in a web view framed inside the system bars. Show checks the link
 * and Open creates the view, sets its callbacks and frame, loads the page and raises OnShowed.
 * When the view asks to close, OnShouldClose clears the state and raises OnClosed, after which
 * Show accepts a link again. While a page is up, screen size changes lay the frame out anew.
 */
#include "sdk/webpresenter/InAppWebPresenter.h"

#include <cctype>
#include <string_view>

#include "clients/apputility/ScreenUtility.h"
#include "clients/webview/InAppWebView.h"
#include "sdk/core/Brisvane.h"
#include "sdk/core/IScreenOrientationService.h"
#include "sdk/core/ScreenUtility.h"

namespace brisvane {
namespace {
bool IsHttps(const std::string& url) {
  constexpr std::string_view scheme = "https://";
  // The bare scheme is refused too, and the loop below can index its eight characters without a
  // further check.
  if (url.size() <= scheme.size()) return false;
  for (size_t i = 0; i < scheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;  // no spaces or control characters inside a link
  return true;
}
}  // namespace

void InAppWebPresenter::Start() {
  auto& locator = Brisvane::ServiceLocator();
  if (!screenUtility_) screenUtility_ = locator.Resolve<ScreenUtility>();
  if (auto orientation = locator.Resolve<IScreenOrientationService>()) {
    // The handler captures this, so the connection is kept and removed in OnDestroy.
    screenSizeConnection_ = orientation->OnScreenSizeChanged.Add(this, [this](float, float) {
      if (isActive_) ApplyFrame();
    });
  }
}

void InAppWebPresenter::OnDestroy() {
  StopFollowingScreen();
  if (webView_) {
    // The callbacks are cleared first, so destroying the view cannot call back into this
    // component.
    webView_->SetOnShouldClose(nullptr);
    webView_->SetOnLoadError(nullptr);
    webView_->Destroy();
    webView_.reset();
  }
}

void InAppWebPresenter::StopFollowingScreen() {
  // Zero means not connected, as when Start found no orientation service.
  if (!screenSizeConnection_) return;
  if (auto orientation = Brisvane::ServiceLocator().Resolve<IScreenOrientationService>())
    orientation->OnScreenSizeChanged.Remove(screenSizeConnection_);
  screenSizeConnection_ = 0;
}

void InAppWebPresenter::Show(const std::string& url) {
  if (isActive_) {
    Brisvane::Logger().LogInfo("Can't open url '" + url + "', cause web view already displayed!");
    return;
  }
  if (!IsHttps(url)) {
    Brisvane::Logger().LogWarning("InAppWebPresenter: refused to open '" + url + "': only https links are shown");
    return;
  }
  url_ = url;
  Open();
}

void InAppWebPresenter::Open() {
  webView_ = clients::InAppWebViewLibrary::Current().CreateView();
  if (!webView_) {
    Brisvane::Logger().LogError("InAppWebPresenter: the web view could not be created");
    url_.clear();
    return;
  }
  // The callbacks hold a Ref instead of this because the view may call after the component is
  // destroyed; the close callback then just answers true.
  engine::Ref<InAppWebPresenter> self(this);
  webView_->SetOnShouldClose([self] { return self ? self->OnShouldClose() : true; });
  webView_->SetOnLoadError([self](const std::string& url, int status, const std::string& message) {
    if (!self) return;
    Brisvane::Logger().LogInfo("URL '" + url + "' load failed with status '" + std::to_string(status) + "', error: '" + message + "'");
  });
  webView_->SetShowToolbar(true, true);
  webView_->SetDoneButtonText(DoneButtonText);
  webView_->SetToolbarBackgroundColor(clients::WebViewColor{1.f, 1.f, 1.f, 1.f});
  webView_->SetToolbarTitleColor(clients::WebViewColor{0.f, 0.f, 0.f, 1.f});
  webView_->SetZoomEnabled(true);
  ApplyFrame();
  webView_->Load(url_);
  webView_->Show(false, false, TransitionSeconds);
  // Set before OnShowed, so a handler that calls Show is refused instead of opening a second view.
  isActive_ = true;
  OnShowed.Invoke();
}

void InAppWebPresenter::ApplyFrame() {
  if (!webView_) return;
  if (!screenUtility_) screenUtility_ = Brisvane::ServiceLocator().Resolve<ScreenUtility>();
  const Insets insets = screenUtility_ ? screenUtility_->GetSystemBarsInsets() : Insets::Zero();
  auto& screen = clients::ScreenUtility::Current();
  // On a 1080 by 2400 screen with insets of 80 at the top and 120 at the bottom, the frame starts
  // at (0, 80) and measures 1080 by 2200. Insets larger than the screen give a size of zero, not a
  // negative one.
  const float width = static_cast<float>(screen.ScreenWidth() - insets.Left - insets.Right);
  const float height = static_cast<float>(screen.ScreenHeight() - insets.Top - insets.Bottom);
  webView_->SetFrame(clients::WebViewFrame{static_cast<float>(insets.Left), static_cast<float>(insets.Top), width > 0.f ? width : 0.f,
                                           height > 0.f ? height : 0.f});
}

bool InAppWebPresenter::OnShouldClose() {
  if (webView_) {
    webView_->SetOnShouldClose(nullptr);
    webView_->SetOnLoadError(nullptr);
  }
  webView_.reset();
  isActive_ = false;
  url_.clear();
  // Raised after the state is cleared, so a handler can call Show for the next page.
  OnClosed.Invoke();
  return true;
}

}  // namespace brisvane
