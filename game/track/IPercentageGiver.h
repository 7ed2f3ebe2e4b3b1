#pragma once
// A share from 0 to 1 that subscribers follow.
#include "game/track/IPercentageSubscriber.h"

namespace quiver {

class IPercentageGiver {
 public:
  virtual ~IPercentageGiver() = default;
  virtual float GetPercentage() = 0;
  virtual void AddSubscriber(IPercentageSubscriber* subscriber) = 0;
};

}  // namespace quiver
