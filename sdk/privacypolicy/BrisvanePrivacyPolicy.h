#pragma once
// The game's way into the privacy module (the settings menu's privacy bridge). The consent
// manager and the privacy service are looked up on first use and kept while they live.
#include "engine/scene/Event.h"

namespace brisvane {

class BrisvanePrivacyPolicy {
 public:
  // Raised after any consent form closed (with the information line "CMP form closed.").
  static inline engine::Event<> OnConsentFormClosed;

  // False without a consent manager.
  static bool IsConsentFormAvailable();
  // Nothing without a consent manager.
  static void ShowUpdateConsentForm();
  static void ResetConsentFormStatus();
  // The web presenter shows the link; nothing without the privacy service or a presenter.
  static void ShowPrivacyPolicy();
  static void ShowTermsOfUse();

  // Called while the application loads: when start-up begins, the facade follows the consent
  // manager's closed forms.
  static void AttachToStartup();
};

}  // namespace brisvane
