/*
 * Loads the adapter's application and slot ids from JSON, one section per id with a text for each
 * platform.
 */
#include "sdk/adnetwork/AmazonSettings.h"

#include <nlohmann/json.hpp>

#include "engine/resources/JsonRead.h"

namespace brisvane {

using engine::JsonRead;

void AmazonSettings::Apply(const nlohmann::json& json) {
  auto read = [&](const char* key, PlatformText& text) {
    const auto& section = JsonRead::Section(json, key);
    // The present text is passed as the fallback, so a missing key leaves the earlier value in
    // place.
    text.android = JsonRead::Get(section, "Android", text.android);
    text.ios = JsonRead::Get(section, "Ios", text.ios);
  };
  read("AppId", _appId);
  read("BannerSlotId", _bannerSlotId);
  read("RewardSlotId", _rewardSlotId);
  read("InterVideoSlotId", _interVideoSlotId);
  read("InterStaticSlotId", _interStaticSlotId);
}

}  // namespace brisvane
