#pragma once
// Builds the A/B tests from the remote keys "AbTestName<id>" and "AbTestGroup<id>": a test for
// every id with both a non-empty name and a non-empty group.
#include "sdk/remoteconfig/AbTestInstallerBase.h"

namespace brisvane {

class FirebaseAbTestInstaller final : public AbTestInstallerBase {
 public:
  static constexpr const char* NamePrefix = "AbTestName";
  static constexpr const char* GroupPrefix = "AbTestGroup";
  static constexpr const char* LogLabel = "[RemoteConfig] [Firebase]";

  void UpdateABTestData() override;
};

}  // namespace brisvane
