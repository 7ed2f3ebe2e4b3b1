/*
 * Takes a new list of A/B tests whole or not at all, so readers see no half-checked list.
 */
#include "sdk/remoteconfig/AbTestData.h"

#include <algorithm>

namespace brisvane {

void AbTestData::SetAbTestData(std::vector<ABTest> tests) {
  // An empty list passes this check, so it clears the stored tests and still raises Updated.
  if (std::any_of(tests.begin(), tests.end(), [](const ABTest& t) { return t.Name.empty() || t.Group.empty(); })) return;
  ABTests = std::move(tests);
  UpdateNotify();
}

}  // namespace brisvane
