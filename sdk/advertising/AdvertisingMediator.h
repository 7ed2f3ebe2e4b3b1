#pragma once
// Locks the banner and interstitials while the consent form or the in-app web page is on screen.
// Rewarded videos are never locked by these.
#include <memory>
#include <vector>

#include "engine/scene/Event.h"
#include "sdk/advertising/IAdOverlaySources.h"
#include "sdk/advertising/IAdvertisingManager.h"

namespace brisvane {

class AdvertisingMediator final {
 public:
  static constexpr const char* DisplayWebViewReason = "DisplayWebView";
  static constexpr const char* DisplayCmpReason = "DisplayCMP";

  // Any of the three may be null; the handlers are added here.
  AdvertisingMediator(std::shared_ptr<IAdWebViewSource> webView, std::shared_ptr<IAdvertisingManager> manager,
                      std::shared_ptr<IAdConsentSource> consentManager);
  ~AdvertisingMediator();
  AdvertisingMediator(const AdvertisingMediator&) = delete;
  AdvertisingMediator& operator=(const AdvertisingMediator&) = delete;

 private:
  void Lock(const char* reason);
  void Unlock(const char* reason);

  std::shared_ptr<IAdWebViewSource> webView_;
  std::shared_ptr<IAdvertisingManager> manager_;
  std::shared_ptr<IAdConsentSource> consent_;
  std::vector<std::pair<engine::Event<>*, engine::EventConnection>> connections_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace brisvane
