/*
 * Hands a page link to the platform's web view and offers this component as the presenter to fall
 * back on. UseAsFallback only stores a function; the component is added and bound when that
 * function is called with the root and the locator.
 */
#include "sdk/webpresenter/NativeWebPresenter.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "clients/webview/WebView.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "sdk/core/Brisvane.h"
#include "sdk/core/ServiceLocator.h"

namespace brisvane {

void NativeWebPresenter::Show(const std::string& url) {
  // all_of is true for an empty range, so an empty link is refused along with one made of
  // whitespace.
  if (std::all_of(url.begin(), url.end(), [](unsigned char c) { return std::isspace(c); })) {
    engine::Log::Warning("NativeWebPresenter: no URL to show");
    return;
  }
  clients::WebView::Current().Open(url);
}

void NativeWebPresenter::UseAsFallback() {
  Brisvane::SetWebPresenterFallback([](engine::GameObject& root, ServiceLocator& locator) {
    engine::Ref<NativeWebPresenter> presenter(root.AddComponent<NativeWebPresenter>());
    // Reads null once the component is destroyed.
    locator.Bind<IWebPresenter>().FromMethod([presenter]() -> std::shared_ptr<IWebPresenter> {
      NativeWebPresenter* live = presenter.get();
      // A non-owning pointer: the component's lifetime is not tied to it.
      return live ? std::shared_ptr<IWebPresenter>(std::shared_ptr<void>(), static_cast<IWebPresenter*>(live)) : nullptr;
    });
  });
}

}  // namespace brisvane
