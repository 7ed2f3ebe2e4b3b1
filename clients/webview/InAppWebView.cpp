/*
 * Keeps a view's state in plain fields and lets the caller play the player's tap and a failed
 * load. Once closed is set, by an accepted close request or by Destroy, both of those do nothing.
 */
#include "clients/webview/InAppWebView.h"

#include "engine/context/InstanceSlot.h"
#include "engine/log/Log.h"

namespace clients {
namespace {
std::shared_ptr<InAppWebViewLibrary>& Slot() {
  // The running engine's instance.
  return engine::InstanceSlot<InAppWebViewLibrary>::Require("InAppWebViewLibrary", [] { return std::make_shared<LocalInAppWebViewLibrary>(); });
}
}  // namespace

InAppWebViewLibrary& InAppWebViewLibrary::Current() { return *Slot(); }

void InAppWebViewLibrary::Use(std::shared_ptr<InAppWebViewLibrary> library) {
  Slot() = library ? std::move(library) : std::make_shared<LocalInAppWebViewLibrary>();
}

void LocalInAppWebView::Load(const std::string& url) {
  engine::Log::Info("InAppWebView: load '" + url + "'");
  loaded.push_back(url);
}

void LocalInAppWebView::Show(bool withFade, bool withSlide, float duration) {
  shown = true;
  fade = withFade;
  slide = withSlide;
  transitionSeconds = duration;
}

bool LocalInAppWebView::RequestClose() {
  if (closed) return false;
  // Kept for the call: the handler may drop the last other reference to this view.
  ShouldClose handler = shouldClose_;
  // A refusal leaves the view shown and open to another try; with no handler it closes.
  if (handler && !handler()) return false;
  closed = true;
  shown = false;
  return true;
}

void LocalInAppWebView::FailLoad(int status, const std::string& message) {
  if (closed || !loadError_) return;
  // Calling a copy lets the handler replace itself while it runs.
  LoadError handler = loadError_;
  handler(loaded.empty() ? std::string() : loaded.back(), status, message);
}

// The library shares ownership of the view, so its record stays readable after the caller lets go.
std::shared_ptr<InAppWebView> LocalInAppWebViewLibrary::CreateView() {
  auto view = std::make_shared<LocalInAppWebView>();
  views_.push_back(view);
  return view;
}

}  // namespace clients
