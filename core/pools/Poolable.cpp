/*
 * Moves a pooled object between idle and active, holding the pool by weak pointer so that the
 * object does not keep its pool alive.
 */
#include "core/pools/Poolable.h"

#include "core/pools/Pool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace quiver {

void Poolable::Initialize(const std::shared_ptr<Pool>& pool) {
  poolToReturn = pool;
  isPooled_ = true;
  gameObject()->SetActive(false);
}

void Poolable::ReturnToPool() {
  // The local shared pointer keeps the pool alive until the reset is done.
  std::shared_ptr<Pool> pool = poolToReturn.lock();
  if (!pool) return;
  pool->ReturnInstance(this);
  ResetPoolable();
}

void Poolable::OnSpawn() { gameObject()->SetActive(true); }

void Poolable::ResetPoolable() {
  gameObject()->SetActive(false);
  transform()->SetLocalPosition(Vector3::zero());
  transform()->SetRotation(Quaternion::identity());
  transform()->SetLocalScale(Vector3::one());
}

}  // namespace quiver
