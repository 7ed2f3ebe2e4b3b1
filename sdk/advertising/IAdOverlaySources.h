#pragma once
// The two full-screen pages that lock the banner and interstitials while they show: the consent
// manager's form and the in-app web page. Their modules implement these and bind them in the
// locator; the advertising module listens to whichever is bound.
#include "engine/scene/Event.h"

namespace brisvane {

// The part of the consent manager that advertising uses.
class IAdConsentSource {
 public:
  virtual ~IAdConsentSource() = default;
  engine::Event<> OnConsentFormShown;
  engine::Event<> OnConsentFormClosed;
  // False: the user's consent is settled and the ad network may be told so.
  virtual bool IsUserConsentMutable() const = 0;
};

// The in-app web view of the web presenter.
class IAdWebViewSource {
 public:
  virtual ~IAdWebViewSource() = default;
  engine::Event<> OnWebViewShown;
  engine::Event<> OnWebViewClosed;
};

}  // namespace brisvane
