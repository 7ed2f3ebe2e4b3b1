/*
 * Reads the privacy section from JSON and supplies the optional override of the window's texts.
 * Texts from JSON are first parked as raw strings and become a PrivacyPolicyTexts object on the
 * first read of the override. Of a JSON override and one set in code, the later replaces the
 * earlier.
 */
#include "sdk/privacypolicy/PrivacyPolicySettings.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/resources/JsonRead.h"

namespace brisvane {

using engine::JsonRead;

void PrivacyPolicySettings::SetPrivacyPolicyTexts(const PrivacyPolicyTexts* texts) {
  if (!texts) {
    engine::Log::Error("Texts overrides object is null!");
    return;
  }
  textsOverride_ = *texts;
  // Parked JSON texts are dropped, or the next read would build them over the texts just set.
  pendingTexts_.reset();
}

void PrivacyPolicySettings::Apply(const nlohmann::json& json) {
  // Each field passes its present value as the fallback, so a key absent from the JSON leaves it
  // unchanged.
  PrivacyPolicyWindowTemplate = JsonRead::Get(json, "PrivacyPolicyWindowTemplate", PrivacyPolicyWindowTemplate);
  IosPrivacyPolicyLink = JsonRead::Get(json, "IosPrivacyPolicyLink", IosPrivacyPolicyLink);
  IosTermsOfUseLink = JsonRead::Get(json, "IosTermsOfUseLink", IosTermsOfUseLink);
  AndroidPrivacyPolicyLink = JsonRead::Get(json, "AndroidPrivacyPolicyLink", AndroidPrivacyPolicyLink);
  AndroidTermsOfUseLink = JsonRead::Get(json, "AndroidTermsOfUseLink", AndroidTermsOfUseLink);
  UseCmpForm = JsonRead::Get(json, "UseCmpForm", UseCmpForm);
  ApplicationIcon = JsonRead::Get(json, "ApplicationIcon", ApplicationIcon);
  ConsentRequestTimeout = JsonRead::Get(json, "ConsentRequestTimeout", ConsentRequestTimeout);
  if (auto it = json.find("PrivacyPolicyTexts"); it != json.end()) {
    if (!it->is_object()) {
      engine::Log::Warning("PrivacyPolicySettings: PrivacyPolicyTexts is not an object; no texts override");
      // An override set earlier stays in force here, because neither store has been touched yet.
      return;
    }
    const auto text = [&](const char* key) { return JsonRead::Get(*it, key, std::string()); };
    // Checked (and blank ones reported) on first read: the SDK logger is not up while the asset loads.
    pendingTexts_ = {text("Header"), text("DefaultDescription"), text("TcfDescription"), text("PrivacyPolicyLinkText"),
                     text("TermsOfUseLinkText"), text("AcceptButton"), text("DefaultToTcfDescription")};
    textsOverride_.reset();
  }
}

const std::optional<PrivacyPolicyTexts>& PrivacyPolicySettings::PrivacyPolicyTextsOverride() const {
  if (pendingTexts_) {
    const auto& t = *pendingTexts_;
    // The indexes follow the order in which Apply fills the array, from the header at 0 to the
    // default-to-TCF description at 6. Change both places together.
    textsOverride_.emplace(t[0], t[1], t[2], t[3], t[4], t[5], t[6]);
    // Cleared so that the object is built once and later reads return the stored one.
    pendingTexts_.reset();
  }
  return textsOverride_;
}

}  // namespace brisvane
