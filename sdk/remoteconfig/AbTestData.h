#pragma once
// The A/B tests the backend found; no field of it is filled from values by key.
#include <string>
#include <vector>

#include "sdk/remoteconfig/AbstractRemoteData.h"

namespace brisvane {

struct ABTest {
  std::string Name;
  std::string Group;
  bool operator==(const ABTest&) const = default;
};

class AbTestData final : public AbstractRemoteData<AbTestData> {
 public:
  std::vector<ABTest> ABTests;

  int ActiveABTestsCount() const { return static_cast<int>(ABTests.size()); }
  bool ActiveABTestsExist() const { return ActiveABTestsCount() > 0; }
  // Ignored whole when any test has no name or no group; otherwise stored and Updated raised.
  void SetAbTestData(std::vector<ABTest> tests);

  bool IsPermanent() const override { return false; }
};

}  // namespace brisvane
