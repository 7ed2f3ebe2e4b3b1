/*
 * Loads the section's fields from JSON, offering each field's current value as the fallback, so a
 * key that is left out keeps the earlier value or the default set in the class.
 */
#include "sdk/appsflyer/AppsFlyerSettings.h"

#include <nlohmann/json.hpp>

#include "engine/resources/JsonRead.h"

namespace brisvane {

using engine::JsonRead;

void AppsFlyerSettings::Apply(const nlohmann::json& json) {
  _appsFlyerDevKey = JsonRead::Get(json, "AppsFlyerDevKey", _appsFlyerDevKey);
  _appsFlyerAndroidDevKey = JsonRead::Get(json, "AppsFlyerAndroidDevKey", _appsFlyerAndroidDevKey);
  _iosAppId = JsonRead::Get(json, "IosAppId", _iosAppId);
  _promotionLinkHost = JsonRead::Get(json, "PromotionLinkHost", _promotionLinkHost);
  _productName = JsonRead::Get(json, "ProductName", _productName);
}

}  // namespace brisvane
