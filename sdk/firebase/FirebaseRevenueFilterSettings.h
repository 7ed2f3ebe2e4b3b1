#pragma once
// The settings asset "FirebaseRevenueFilterSettings": ad networks whose paid impressions get no
// "ad_impression" (they report revenue to Firebase by themselves). This build reads the Android flag.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

#include "sdk/core/SingletonSettingsAsset.h"

namespace brisvane {

class FirebaseRevenueFilterSettings : public SingletonSettingsAsset<FirebaseRevenueFilterSettings> {
 public:
  static constexpr const char* AssetName = "FirebaseRevenueFilterSettings";
  static const std::vector<std::string>& DefaultNetworksToFilter();

  bool _revenueFilterEnabledAndroid = false;
  bool _revenueFilterEnabledIos = false;
  std::vector<std::string> _networksToFilter = DefaultNetworksToFilter();

  bool RevenueFilterEnabled() const { return _revenueFilterEnabledAndroid; }
  void Apply(const nlohmann::json& json);
};

}  // namespace brisvane
