#pragma once
// Locks the banner and interstitials while the consent form or the in-app web page is on screen.
// Rewarded videos are never locked by these.
#include <memory>

#include "sdk/advertising/IAdvertisingManager.h"

namespace brisvane {

class IConsentManager;
class IWebView;

class AdvertisingMediator final {
 public:
  static constexpr const char* DisplayWebViewReason = "DisplayWebView";
  static constexpr const char* DisplayCmpReason = "DisplayCMP";

  // Any of the three may be null; the handlers are added here. The web view (a component of the
  // SDK root) is not kept: its handlers are bound to this mediator and drop with it.
  AdvertisingMediator(IWebView* webView, std::shared_ptr<IAdvertisingManager> manager, std::shared_ptr<IConsentManager> consentManager);
  AdvertisingMediator(const AdvertisingMediator&) = delete;
  AdvertisingMediator& operator=(const AdvertisingMediator&) = delete;

 private:
  void Lock(const char* reason);
  void Unlock(const char* reason);

  std::shared_ptr<IAdvertisingManager> manager_;
  std::shared_ptr<IConsentManager> consent_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace brisvane
