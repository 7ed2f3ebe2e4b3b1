/*
 * Forwards the settings buttons to the SDK's static calls.
 */
#include "game/hud/BrisvanePrivacyBridge.h"

#include "sdk/privacypolicy/BrisvanePrivacyPolicy.h"

namespace quiver {

void BrisvanePrivacyBridge::Awake() {
  // Asked once, at creation: a form that becomes available later does not bring the button back.
  if (engine::GameObject* button = consentButton.get())
    if (!brisvane::BrisvanePrivacyPolicy::IsConsentFormAvailable()) button->SetActive(false);
}

void BrisvanePrivacyBridge::ShowPrivacyPolicy() { brisvane::BrisvanePrivacyPolicy::ShowPrivacyPolicy(); }

void BrisvanePrivacyBridge::ShowTermsOfUse() { brisvane::BrisvanePrivacyPolicy::ShowTermsOfUse(); }

void BrisvanePrivacyBridge::ShowConcentUpdateForm() {
  // Asked again at the press, since the answer may differ from the one in Awake.
  if (brisvane::BrisvanePrivacyPolicy::IsConsentFormAvailable()) brisvane::BrisvanePrivacyPolicy::ShowUpdateConsentForm();
}

}  // namespace quiver
