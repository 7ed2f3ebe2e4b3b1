#pragma once
// The AppsFlyer deep link merged with the conversion data.
#include <optional>
#include <string>

#include "clients/appsflyer/AppsFlyerTypes.h"
#include "sdk/core/Variant.h"

namespace brisvane {

class ICombinedDeepLinkData {
 public:
  virtual ~ICombinedDeepLinkData() = default;
  virtual std::optional<bool> IsFirstLaunch() const = 0;
  virtual std::optional<bool> IsNonOrganicInstall() const = 0;
  virtual const std::optional<clients::DeepLinkEventsArgs>& DeepLink() const = 0;
  virtual const std::optional<VariantMap>& Conversion() const = 0;
  virtual const std::optional<VariantMap>& CombinedDeepLink() const = 0;
  // Null when there is no such value.
  virtual const Variant* operator[](const std::string& key) const = 0;
  virtual const Variant* GetDeepLinkValue(const std::string& key) const = 0;
  virtual const Variant* GetConversionValue(const std::string& key) const = 0;
  virtual const Variant* GetCombinedDeepLinkValue(const std::string& key) const = 0;
};

}  // namespace brisvane
