#pragma once
#include "game/ads/AdCompleteStatus.h"

namespace quiver {

// The one listener of the next rewarded result (rewarded buttons, the money multiplier, the board).
class IAdCompleted {
 public:
  virtual ~IAdCompleted() = default;
  virtual void OnAdComplete(AdCompleteStatus status) = 0;
};

}  // namespace quiver
