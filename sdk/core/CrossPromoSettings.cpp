/*
 * Loads the enabled ad types from JSON as a bit mask, keeping the current mask as the fallback.
 */
#include "sdk/core/CrossPromoSettings.h"

#include <nlohmann/json.hpp>

#include <string>

#include "engine/resources/JsonRead.h"

namespace brisvane {

using engine::JsonRead;

namespace {
AdType ReadAdTypes(const nlohmann::json& json, AdType fallback) {
  const int value = JsonRead::Get(json, "EnabledAdTypes", static_cast<int>(fallback));
  // Only the low four bits survive: 31 becomes 15, and 16 becomes 0.
  return static_cast<AdType>(value & 0xF);
}
}  // namespace

void CrossPromoSettings::Apply(const nlohmann::json& json) { EnabledAdTypes = ReadAdTypes(json, EnabledAdTypes); }

}  // namespace brisvane
