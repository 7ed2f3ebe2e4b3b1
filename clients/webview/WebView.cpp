/*
 * Routes page-opening requests to one shared, replaceable view, with a recorder filling in when
 * none is supplied.
 */
#include "clients/webview/WebView.h"

#include "engine/context/InstanceSlot.h"
#include "engine/log/Log.h"

namespace clients {
namespace {
std::shared_ptr<WebView>& Slot() {
  // The running engine's instance.
  return engine::InstanceSlot<WebView>::Require("WebView", [] { return std::make_shared<RecordingWebView>(); });
}
}  // namespace

WebView& WebView::Current() { return *Slot(); }

// Slot() yields a reference, so this replaces the shared view itself; don't keep a reference from
// an earlier Current() across it.
void WebView::Use(std::shared_ptr<WebView> view) { Slot() = view ? std::move(view) : std::make_shared<RecordingWebView>(); }

void RecordingWebView::Open(const std::string& url) {
  engine::Log::Info("WebView: open '" + url + "'");
  shown_.push_back(url);
}

}  // namespace clients
