#pragma once
// Deferred initialisation; each implementer calls it itself.

namespace quiver {

class IInittable {
 public:
  virtual ~IInittable() = default;
  virtual void Init() = 0;
};

}  // namespace quiver
