#pragma once
// The seven texts of the privacy window. Filling them reports each blank one of the first six with
// the error "Invalid text! Argument: <name>" and keeps it all the same; a blank
// DefaultToTcfDescription takes the TcfDescription.
#include <string>

namespace brisvane {

class PrivacyPolicyTexts {
 public:
  PrivacyPolicyTexts() = default;
  PrivacyPolicyTexts(const std::string& header, const std::string& defaultDescription, const std::string& tcfDescription,
                     const std::string& privacyPolicyLinkText, const std::string& termsOfUseLinkText, const std::string& acceptButton,
                     const std::string& defaultToTcfDescription = "");

  void FillTexts(const std::string& header, const std::string& defaultDescription, const std::string& tcfDescription,
                 const std::string& privacyPolicyLinkText, const std::string& termsOfUseLinkText, const std::string& acceptButton,
                 const std::string& defaultToTcfDescription = "");
  // Copies all seven from `texts`, through the same checks.
  void FillTexts(const PrivacyPolicyTexts& texts);

  const std::string& Header() const { return header_; }
  const std::string& DefaultDescription() const { return defaultDescription_; }
  const std::string& TcfDescription() const { return tcfDescription_; }
  const std::string& DefaultToTcfDescription() const { return defaultToTcfDescription_; }
  const std::string& PrivacyPolicyLinkText() const { return privacyPolicyLinkText_; }
  const std::string& TermsOfUseLinkText() const { return termsOfUseLinkText_; }
  const std::string& AcceptButton() const { return acceptButton_; }

 private:
  std::string header_;
  std::string defaultDescription_;
  std::string tcfDescription_;
  std::string defaultToTcfDescription_;
  std::string privacyPolicyLinkText_;
  std::string termsOfUseLinkText_;
  std::string acceptButton_;
};

}  // namespace brisvane
