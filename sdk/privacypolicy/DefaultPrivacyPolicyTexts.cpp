/*
 * Supplies the built-in English window texts that PrivacyPolicyController uses when the locator
 * has none.
 */
#include "sdk/privacypolicy/DefaultPrivacyPolicyTexts.h"

namespace brisvane {

PrivacyPolicyTexts DefaultPrivacyPolicyTexts() {
  // The adjacent literals join into a single string, so only the explicit line breaks split
  // paragraphs and each piece needs its own trailing space. The text names the Continue button and
  // the settings section, so it must stay in step with them.
  static const char* defaultToTcf =
      "To be consistent with data protection laws in the EU, we are asking you to take a moment to review our Terms of Use, "
      "which sets out the terms of use of this game, and our Privacy Policy, which explains what information of yours we "
      "process, how we process your information, the privacy rights available to you, and instructions on exercising such "
      "privacy rights.\n\n"
      "Tap the \u201C" "Continue\u201D button to select your privacy choices before you start the game. You can change your "
      "selection later in the Privacy Settings section in the game settings menu.\n\n"
      "By tapping the \u201C" "Continue\u201D button and setting up your privacy choices, you confirm that you acknowledge and "
      "accept our Terms of Use and Privacy Policy.";
  return PrivacyPolicyTexts("welcome", "Please review", "Please review", "Privacy Policy", "Terms of Use", "enter", defaultToTcf);
}

}  // namespace brisvane
