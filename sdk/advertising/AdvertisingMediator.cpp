/*
 * Turns show and close events of the web view and the consent form into ad locks and unlocks. The
 * constructor does all the wiring; afterwards the events alone drive Lock and Unlock.
 */
#include "sdk/advertising/AdvertisingMediator.h"

#include "sdk/privacypolicy/IConsentManager.h"
#include "sdk/webpresenter/IWebView.h"

namespace brisvane {

AdvertisingMediator::AdvertisingMediator(IWebView* webView, std::shared_ptr<IAdvertisingManager> manager,
                                         std::shared_ptr<IConsentManager> consentManager)
    : manager_(std::move(manager)), consent_(std::move(consentManager)) {
  // The handlers capture a bare this, so they are tied to alive_, which dies with the mediator.
  std::weak_ptr<const void> owner = alive_;
  auto add = [&](engine::Event<>& event, void (AdvertisingMediator::*handler)(const char*), const char* reason) {
    event.Add(owner, [this, handler, reason] { (this->*handler)(reason); });
  };
  if (webView) {
    add(webView->OnShowed, &AdvertisingMediator::Lock, DisplayWebViewReason);
    add(webView->OnClosed, &AdvertisingMediator::Unlock, DisplayWebViewReason);
  }
  if (consent_) {
    add(consent_->OnConsentFormShowed, &AdvertisingMediator::Lock, DisplayCmpReason);
    add(consent_->OnConsentFormClosed, &AdvertisingMediator::Unlock, DisplayCmpReason);
  }
}

void AdvertisingMediator::Lock(const char* reason) {
  // A null manager is allowed: the events still arrive but change nothing.
  if (!manager_) return;
  manager_->LockAd(AdType::Banner, reason);
  manager_->LockAd(AdType::Interstitial, reason);
}

// Must get the same reason as the matching Lock, so closing the web page doesn't lift the consent
// form's lock.
void AdvertisingMediator::Unlock(const char* reason) {
  if (!manager_) return;
  manager_->UnlockAd(AdType::Banner, reason);
  manager_->UnlockAd(AdType::Interstitial, reason);
}

}  // namespace brisvane
