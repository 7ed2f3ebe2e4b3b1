#pragma once
// Shows the privacy-policy and terms pages inside the application, one page at a time, framed to
// the screen less the system bars. A component of the SDK root; while a page is up it raises
// OnShowed, and OnClosed once the player closes it.
#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "sdk/core/IWebPresenter.h"
#include "sdk/webpresenter/IWebView.h"

namespace clients {
class InAppWebView;
}

namespace brisvane {

class ScreenUtility;
class IScreenOrientationService;

class InAppWebPresenter final : public engine::Behaviour, public IWebPresenter, public IWebView {
 public:
  static constexpr const char* DoneButtonText = "CLOSE";
  static constexpr float TransitionSeconds = 0.4f;

  // Refused with an information line while a page is open; refused with a warning for a URL that
  // is not https (blank links of the settings included).
  void Show(const std::string& url) override;

  const std::string& currentUrl() const { return url_; }
  bool isActive() const { return isActive_; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Open();
  bool OnShouldClose();
  void ApplyFrame();
  void StopFollowingScreen();

  std::string url_;
  std::shared_ptr<clients::InAppWebView> webView_;
  bool isActive_ = false;
  std::shared_ptr<ScreenUtility> screenUtility_;
  engine::EventConnection screenSizeConnection_ = 0;
};

}  // namespace brisvane
