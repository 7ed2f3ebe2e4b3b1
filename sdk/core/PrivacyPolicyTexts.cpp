/*
 * Fills the window's texts and logs an error for blank ones without rejecting them. The
 * constructor and the copying FillTexts both go through the seven-argument FillTexts, so the
 * checks and the fallback for the last text are in one place.
 */
#include "sdk/core/PrivacyPolicyTexts.h"

#include <algorithm>
#include <cctype>

#include "sdk/core/Brisvane.h"

namespace brisvane {
namespace {
// An empty string is blank too, since all_of is true on an empty range.
bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}
// Hands back the reference it was given, so it can wrap the right side of an assignment.
const std::string& Checked(const std::string& text, const char* argument) {
  if (IsBlank(text)) Brisvane::Logger().LogError(std::string("Invalid text! Argument: ") + argument);
  return text;
}
}  // namespace

PrivacyPolicyTexts::PrivacyPolicyTexts(const std::string& header, const std::string& defaultDescription,
                                       const std::string& tcfDescription, const std::string& privacyPolicyLinkText,
                                       const std::string& termsOfUseLinkText, const std::string& acceptButton,
                                       const std::string& defaultToTcfDescription) {
  FillTexts(header, defaultDescription, tcfDescription, privacyPolicyLinkText, termsOfUseLinkText, acceptButton,
            defaultToTcfDescription);
}

void PrivacyPolicyTexts::FillTexts(const std::string& header, const std::string& defaultDescription, const std::string& tcfDescription,
                                   const std::string& privacyPolicyLinkText, const std::string& termsOfUseLinkText,
                                   const std::string& acceptButton, const std::string& defaultToTcfDescription) {
  header_ = Checked(header, "header");
  defaultDescription_ = Checked(defaultDescription, "defaultDescription");
  tcfDescription_ = Checked(tcfDescription, "tcfDescription");
  privacyPolicyLinkText_ = Checked(privacyPolicyLinkText, "privacyPolicyLinkText");
  termsOfUseLinkText_ = Checked(termsOfUseLinkText, "termsOfUseLinkText");
  acceptButton_ = Checked(acceptButton, "acceptButton");
  // Reads the member set above, so it has to come after that line. With a tcfDescription of "A"
  // and a last argument of two spaces the result is "A", and no error is logged for it.
  defaultToTcfDescription_ = IsBlank(defaultToTcfDescription) ? tcfDescription_ : defaultToTcfDescription;
}

void PrivacyPolicyTexts::FillTexts(const PrivacyPolicyTexts& texts) {
  // Filling from itself would change nothing but log its blank texts again.
  if (&texts == this) return;
  FillTexts(texts.header_, texts.defaultDescription_, texts.tcfDescription_, texts.privacyPolicyLinkText_, texts.termsOfUseLinkText_,
            texts.acceptButton_, texts.defaultToTcfDescription_);
}

}  // namespace brisvane
