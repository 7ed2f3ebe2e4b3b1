#pragma once
#include <nlohmann/json_fwd.hpp>

#include <string>

namespace brisvane {

// The header-bidding adapter's section; every identifier per platform (this build reads Android).
class AmazonSettings {
 public:
  struct PlatformText {
    std::string android;
    std::string ios;
    const std::string& Current() const { return android; }
  };
  PlatformText _appId, _bannerSlotId, _rewardSlotId, _interVideoSlotId, _interStaticSlotId;
  void Apply(const nlohmann::json& json);
};

}  // namespace brisvane
