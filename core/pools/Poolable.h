#pragma once
// The component on every pooled object: it knows its pool, activates on spawn and resets itself
// on return.
#include <memory>

#include "engine/scene/Behaviour.h"

namespace quiver {

class Pool;

class Poolable : public engine::Behaviour {
 public:
  std::weak_ptr<Pool> poolToReturn;
  bool isPooled() const { return isPooled_; }

  // Stores the pool, marks the object pooled and deactivates it.
  void Initialize(const std::shared_ptr<Pool>& pool);
  // Back to its pool and reset; nothing without a pool.
  void ReturnToPool();

  // Base: activates the object.
  virtual void OnSpawn();
  // Base: deactivates the object, local position zero, world rotation identity, local scale one.
  virtual void ResetPoolable();

 private:
  bool isPooled_ = false;
};

}  // namespace quiver
