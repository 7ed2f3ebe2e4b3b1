#pragma once
#include <nlohmann/json_fwd.hpp>

#include <array>
#include <optional>
#include <string>

#include "sdk/core/PrivacyPolicyTexts.h"

namespace brisvane {

// The privacy module's section: the window's template, the privacy-policy and terms links per
// platform (this build reads the Android pair), the application icon shown in the window and an
// optional override of the window's texts.
class PrivacyPolicySettings {
 public:
  std::string PrivacyPolicyWindowTemplate = "PrivacyPolicyWindow";
  std::string IosPrivacyPolicyLink;
  std::string IosTermsOfUseLink;
  std::string AndroidPrivacyPolicyLink;
  std::string AndroidTermsOfUseLink;
  // Whether the consent-management form is used; kept for the asset, not read.
  bool UseCmpForm = true;
  // Sprite content name of the application icon; empty: the window's default icon.
  std::string ApplicationIcon;
  // Longest real seconds the consent manager waits for the consent library's answer to an
  // information update or a form load; 0 or less: no limit. Waits on the player have none.
  float ConsentRequestTimeout = 10.f;

  const std::optional<PrivacyPolicyTexts>& PrivacyPolicyTextsOverride() const;
  // Keeps a copy; null logs the error "Texts overrides object is null!" and keeps the old one.
  void SetPrivacyPolicyTexts(const PrivacyPolicyTexts* texts);
  void Apply(const nlohmann::json& json);

 private:
  mutable std::optional<PrivacyPolicyTexts> textsOverride_;
  // Texts read from the asset, checked on first read.
  mutable std::optional<std::array<std::string, 7>> pendingTexts_;
};

}  // namespace brisvane
