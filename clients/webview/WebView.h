#pragma once
// Stands in for the platform's own web view, which opens a page outside the game. This build has
// no browser: the stand-in keeps every URL it was asked to show, in order, so callers can be
// checked.
#include <memory>
#include <string>
#include <vector>

namespace clients {

class WebView {
 public:
  virtual ~WebView() = default;
  virtual void Open(const std::string& url) = 0;

  static WebView& Current();
  // Null puts the recording stand-in back.
  static void Use(std::shared_ptr<WebView> view);
};

class RecordingWebView final : public WebView {
 public:
  void Open(const std::string& url) override;
  const std::vector<std::string>& shown() const { return shown_; }
  void Clear() { shown_.clear(); }

 private:
  std::vector<std::string> shown_;
};

}  // namespace clients
