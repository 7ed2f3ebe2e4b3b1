#include "sdk/advertising/AdvertisingMediator.h"

namespace brisvane {

AdvertisingMediator::AdvertisingMediator(std::shared_ptr<IAdWebViewSource> webView, std::shared_ptr<IAdvertisingManager> manager,
                                         std::shared_ptr<IAdConsentSource> consentManager)
    : webView_(std::move(webView)), manager_(std::move(manager)), consent_(std::move(consentManager)) {
  std::weak_ptr<const void> owner = alive_;
  auto add = [&](engine::Event<>& event, void (AdvertisingMediator::*handler)(const char*), const char* reason) {
    connections_.emplace_back(&event, event.Add(owner, [this, handler, reason] { (this->*handler)(reason); }));
  };
  if (webView_) {
    add(webView_->OnWebViewShown, &AdvertisingMediator::Lock, DisplayWebViewReason);
    add(webView_->OnWebViewClosed, &AdvertisingMediator::Unlock, DisplayWebViewReason);
  }
  if (consent_) {
    add(consent_->OnConsentFormShown, &AdvertisingMediator::Lock, DisplayCmpReason);
    add(consent_->OnConsentFormClosed, &AdvertisingMediator::Unlock, DisplayCmpReason);
  }
}

AdvertisingMediator::~AdvertisingMediator() {
  for (auto& [event, connection] : connections_) event->Remove(connection);
}

void AdvertisingMediator::Lock(const char* reason) {
  if (!manager_) return;
  manager_->LockAd(AdType::Banner, reason);
  manager_->LockAd(AdType::Interstitial, reason);
}

void AdvertisingMediator::Unlock(const char* reason) {
  if (!manager_) return;
  manager_->UnlockAd(AdType::Banner, reason);
  manager_->UnlockAd(AdType::Interstitial, reason);
}

}  // namespace brisvane
