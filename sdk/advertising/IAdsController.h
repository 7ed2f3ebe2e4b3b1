#pragma once
// What the advertising manager reads of an ads manager's controller for one advertisement type.
#include <functional>
#include <string>

#include "sdk/analytics/AdActionParams.h"

namespace brisvane {

using AdResultCallback = std::function<void(AdActionResultType)>;

class IAdsController {
 public:
  virtual ~IAdsController() = default;
  virtual bool IsShowing() const = 0;
  virtual const std::string& AdvertisingPlacement() const = 0;
  virtual void SetAdvertisingPlacement(const std::string& placement) = 0;
};

}  // namespace brisvane
