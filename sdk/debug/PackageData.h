#pragma once
// The settings asset "PackageData": the SDK packages in this build and their versions.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace brisvane {

struct PackageInfo {
  std::string Package;
  std::string DisplayName;
  std::string Version;
  // The display name without "BrisvaneSDK.".
  std::string DebugName() const;
};

class PackageData {
 public:
  static constexpr const char* AssetName = "PackageData";
  std::vector<PackageInfo> Packages;
  void Apply(const nlohmann::json& json);
};

}  // namespace brisvane
