#pragma once
// Base of the classes that put controls on the panel (none runs in this system; a developer
// build may add some, ordered by the Order of their DebugAttribute / CreateAndCallMethodsAttribute).
#include <cstdint>
#include <functional>

namespace brisvane {

class BVSDKDebug;

struct DebugAttribute {
  int32_t Order = 0;
};

struct CreateAndCallMethodsAttribute {
  int32_t Order = 0;
};

class DebugRegistrarBase {
 public:
  virtual ~DebugRegistrarBase() = default;
  std::function<bool()> IsActive = [] { return true; };
  std::function<bool()> IsUpdateNeeded = [] { return false; };
  // The panel; made on first use.
  static BVSDKDebug& Debug();
};

}  // namespace brisvane
