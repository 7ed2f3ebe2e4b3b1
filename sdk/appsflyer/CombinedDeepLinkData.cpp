/*
 * Holds the deep link and the conversion result separately and merges them on request. The setters
 * do not touch the merged map, so CalculateCombinedDeepLink must run after them for the combined
 * lookups to show new data. The lookups answer null both for a missing key and for a map that was
 * not set.
 */
#include "sdk/appsflyer/CombinedDeepLinkData.h"

#include <algorithm>

#include "sdk/appsflyer/AppsFlyerText.h"
#include "sdk/core/JsonUtility.h"

namespace brisvane {

namespace {
const Variant* Lookup(const std::optional<VariantMap>& map, const std::string& key) { return map ? map->Find(key) : nullptr; }
std::string Trim(std::string s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}
const char* Flag(const std::optional<bool>& b) { return !b ? "null" : (*b ? "True" : "False"); }
}  // namespace

const Variant* CombinedDeepLinkData::GetDeepLinkValue(const std::string& key) const { return Lookup(deepLinkDictionary_, key); }
const Variant* CombinedDeepLinkData::GetConversionValue(const std::string& key) const { return Lookup(conversion_, key); }
const Variant* CombinedDeepLinkData::GetCombinedDeepLinkValue(const std::string& key) const { return Lookup(combined_, key); }

void CombinedDeepLinkData::SetDeepLink(std::optional<clients::DeepLinkEventsArgs> deepLink) {
  deepLink_ = std::move(deepLink);
  // Cleared before parsing, so a deep link that is absent or not a JSON object leaves no pairs of
  // the previous one behind.
  deepLinkDictionary_.reset();
  if (deepLink_ && deepLink_->deepLink && deepLink_->deepLink->is_object()) {
    if (auto parsed = JsonUtility::Deserialize(deepLink_->deepLink->dump()); parsed && parsed->IsMap())
      deepLinkDictionary_ = *parsed->AsMap();
  }
}

void CombinedDeepLinkData::SetConversion(std::optional<VariantMap> conversion) {
  conversion_ = std::move(conversion);
  // Without a conversion both flags are unknown, printed as "null"; with one, a missing key means
  // false.
  if (!conversion_) {
    isFirstLaunch_.reset();
    isNonOrganicInstall_.reset();
    return;
  }
  const Variant* first = conversion_->Find(IsFirstLaunchKey);
  // Going through text accepts a boolean true as well as a string such as " TRUE ". The status
  // below must match exactly, including case.
  isFirstLaunch_ = first && appsflyer_text::EqualsIgnoreCase(Trim(appsflyer_text::ToText(*first)), "true");
  const Variant* status = conversion_->Find(AfStatusKey);
  isNonOrganicInstall_ = status && !status->IsNull() && appsflyer_text::ToText(*status) == NonOrganicValue;
}

void CombinedDeepLinkData::CalculateCombinedDeepLink() {
  VariantMap combined;
  if (deepLinkDictionary_)
    for (const auto& [k, v] : *deepLinkDictionary_) combined.Set(k, v);
  if (conversion_) {
    for (const auto& [k, v] : *conversion_) {
      const Variant* present = combined.Find(k);
      // Null and empty values count as missing. With deep link {a: "1", b: ""} and conversion {a:
      // "2", b: "3", c: "4"} the result is a "1", b "3", c "4".
      if (present && !present->IsNull() && !appsflyer_text::ToText(*present).empty()) continue;  // the deep link wins
      combined.Set(k, v);
    }
  }
  // Set even when both sources are absent, so after this call the combined map exists but may be
  // empty.
  combined_ = std::move(combined);
}

// The two flags are not reset here; they keep their values until the next SetConversion.
void CombinedDeepLinkData::Dispose() {
  deepLink_.reset();
  deepLinkDictionary_.reset();
  conversion_.reset();
  combined_.reset();
}

std::string CombinedDeepLinkData::ToString() const {
  std::string s = std::string("IsFirstLaunch: ") + Flag(isFirstLaunch_) + "; " + "IsNonOrganicInstall: " + Flag(isNonOrganicInstall_) + "; ";
  if (combined_ && !combined_->empty()) s += "CombinedDeepLink: " + JsonUtility::Serialize(Variant(*combined_));
  return s;
}

}  // namespace brisvane
