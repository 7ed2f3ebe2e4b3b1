/*
 * Overlays the JSON section on the settings, handing each field's present value to the reader as
 * its fallback, so earlier values or defaults can stand for absent keys.
 */
#include "sdk/appmetrica/AppMetricaSettings.h"

#include <nlohmann/json.hpp>

#include "engine/resources/JsonRead.h"

namespace brisvane {

using engine::JsonRead;

void AppMetricaSettings::Apply(const nlohmann::json& json) {
  _appMetricaApiKey = JsonRead::Get(json, "AppMetricaApiKey", _appMetricaApiKey);
  _isAdRevenueSendingEnabled = JsonRead::Get(json, "IsAdRevenueSendingEnabled", _isAdRevenueSendingEnabled);
  _purchasesEventsMask = JsonRead::Get(json, "PurchasesEventsMask", _purchasesEventsMask);
}

}  // namespace brisvane
