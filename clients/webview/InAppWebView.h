#pragma once
// Stands in for the in-app web view library: a page shown over the game with a toolbar, closed
// by the player's done button. The library raises a close request (the handler answers whether
// the view may close) and reports page-load errors; the page stays open after an error.
//
// LocalInAppWebView records what it was asked; the player's tap on the done button is
// RequestClose(), a failing page load is FailLoad(). Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace clients {

struct WebViewFrame {
  float x = 0.f;
  float y = 0.f;
  float width = 0.f;
  float height = 0.f;
  bool operator==(const WebViewFrame&) const = default;
};

struct WebViewColor {
  float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
  bool operator==(const WebViewColor&) const = default;
};

class InAppWebView {
 public:
  // Answers whether the view may close.
  using ShouldClose = std::function<bool()>;
  // URL, status code, message.
  using LoadError = std::function<void(const std::string&, int, const std::string&)>;

  virtual ~InAppWebView() = default;
  virtual void SetOnShouldClose(ShouldClose handler) = 0;
  virtual void SetOnLoadError(LoadError handler) = 0;
  virtual void SetShowToolbar(bool show, bool navigationButtons) = 0;
  virtual void SetDoneButtonText(const std::string& text) = 0;
  virtual void SetToolbarBackgroundColor(WebViewColor color) = 0;
  virtual void SetToolbarTitleColor(WebViewColor color) = 0;
  virtual void SetZoomEnabled(bool enabled) = 0;
  virtual void SetFrame(WebViewFrame frame) = 0;
  virtual void Load(const std::string& url) = 0;
  // Transition: fade and slide flags, seconds.
  virtual void Show(bool fade, bool slide, float duration) = 0;
  // Removes the view at once (no close request).
  virtual void Destroy() = 0;
};

class InAppWebViewLibrary {
 public:
  virtual ~InAppWebViewLibrary() = default;
  virtual std::shared_ptr<InAppWebView> CreateView() = 0;

  // The library the SDK calls; a LocalInAppWebViewLibrary until Use() replaces it.
  static InAppWebViewLibrary& Current();
  static void Use(std::shared_ptr<InAppWebViewLibrary> library);
};

class LocalInAppWebView final : public InAppWebView {
 public:
  // Record.
  bool toolbarShown = false;
  bool navigationButtons = false;
  std::string doneButtonText;
  WebViewColor toolbarBackground;
  WebViewColor toolbarTitle{0.f, 0.f, 0.f, 1.f};
  bool zoomEnabled = false;
  WebViewFrame frame;
  std::vector<WebViewFrame> frames;
  std::vector<std::string> loaded;
  bool shown = false;
  bool fade = false;
  bool slide = false;
  float transitionSeconds = 0.f;
  bool closed = false;

  void SetOnShouldClose(ShouldClose handler) override { shouldClose_ = std::move(handler); }
  void SetOnLoadError(LoadError handler) override { loadError_ = std::move(handler); }
  void SetShowToolbar(bool show, bool navigation) override {
    toolbarShown = show;
    navigationButtons = navigation;
  }
  void SetDoneButtonText(const std::string& text) override { doneButtonText = text; }
  void SetToolbarBackgroundColor(WebViewColor color) override { toolbarBackground = color; }
  void SetToolbarTitleColor(WebViewColor color) override { toolbarTitle = color; }
  void SetZoomEnabled(bool enabled) override { zoomEnabled = enabled; }
  void SetFrame(WebViewFrame f) override {
    frame = f;
    frames.push_back(f);
  }
  void Load(const std::string& url) override;
  void Show(bool withFade, bool withSlide, float duration) override;
  void Destroy() override { closed = true; }

  // The player taps the done button: the close handler decides; answers whether it closed.
  bool RequestClose();
  // The page fails to load with that status and message.
  void FailLoad(int status, const std::string& message);
  bool HasCloseHandler() const { return static_cast<bool>(shouldClose_); }

 private:
  ShouldClose shouldClose_;
  LoadError loadError_;
};

class LocalInAppWebViewLibrary final : public InAppWebViewLibrary {
 public:
  std::shared_ptr<InAppWebView> CreateView() override;
  // Every view made, oldest first.
  const std::vector<std::shared_ptr<LocalInAppWebView>>& views() const { return views_; }
  LocalInAppWebView* Last() const { return views_.empty() ? nullptr : views_.back().get(); }

 private:
  std::vector<std::shared_ptr<LocalInAppWebView>> views_;
};

}  // namespace clients
