#pragma once
// An object the player collects by running into it.

namespace quiver {

class IPlayerCollectable {
 public:
  virtual ~IPlayerCollectable() = default;
  // Called once when the player's collector touches the object.
  virtual void GetCollected() = 0;
};

}  // namespace quiver
