#pragma once
// A one-call contract for editor- or content-wired events.

namespace quiver {

class ITriggerable {
 public:
  virtual ~ITriggerable() = default;
  virtual void Trigger() = 0;
};

}  // namespace quiver
