#include "sdk/webpresenter/NativeWebPresenter.h"

#include <algorithm>
#include <cctype>

#include "clients/webview/WebView.h"
#include "engine/log/Log.h"

namespace brisvane {

void NativeWebPresenter::Show(const std::string& url) {
  if (std::all_of(url.begin(), url.end(), [](unsigned char c) { return std::isspace(c); })) {
    engine::Log::Warning("NativeWebPresenter: no URL to show");
    return;
  }
  clients::WebView::Current().Open(url);
}

}  // namespace brisvane
