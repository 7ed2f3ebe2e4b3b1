#pragma once
// The shared combined deep link: the deep link's pairs, with the conversion's filling the keys the
// deep link lacks or leaves empty; and the first-launch and non-organic flags of the conversion.
#include "sdk/appsflyer/ICombinedDeepLinkData.h"

namespace brisvane {

class CombinedDeepLinkData final : public ICombinedDeepLinkData {
 public:
  static constexpr const char* AfStatusKey = "af_status";
  static constexpr const char* IsFirstLaunchKey = "is_first_launch";
  static constexpr const char* NonOrganicValue = "Non-organic";

  std::optional<bool> IsFirstLaunch() const override { return isFirstLaunch_; }
  std::optional<bool> IsNonOrganicInstall() const override { return isNonOrganicInstall_; }
  const std::optional<clients::DeepLinkEventsArgs>& DeepLink() const override { return deepLink_; }
  const std::optional<VariantMap>& Conversion() const override { return conversion_; }
  const std::optional<VariantMap>& CombinedDeepLink() const override { return combined_; }
  const Variant* operator[](const std::string& key) const override { return GetCombinedDeepLinkValue(key); }
  const Variant* GetDeepLinkValue(const std::string& key) const override;
  const Variant* GetConversionValue(const std::string& key) const override;
  const Variant* GetCombinedDeepLinkValue(const std::string& key) const override;

  void SetDeepLink(std::optional<clients::DeepLinkEventsArgs> deepLink);
  void SetConversion(std::optional<VariantMap> conversion);
  void CalculateCombinedDeepLink();
  void Dispose();
  // "IsFirstLaunch: True; IsNonOrganicInstall: False; " and "CombinedDeepLink: <json>" when any.
  std::string ToString() const;

 private:
  std::optional<clients::DeepLinkEventsArgs> deepLink_;
  std::optional<VariantMap> deepLinkDictionary_;  // the deep link's pairs as SDK values
  std::optional<VariantMap> conversion_;
  std::optional<VariantMap> combined_;
  std::optional<bool> isFirstLaunch_;
  std::optional<bool> isNonOrganicInstall_;
};

}  // namespace brisvane
