#pragma once
// What a rotating pole drives: it receives the pole's share of its turn, 0 to 1.

namespace quiver {

class IPercentageSubscriber {
 public:
  virtual ~IPercentageSubscriber() = default;
  virtual void UpdateSubscriber(float percentage) = 0;
};

}  // namespace quiver
