/*
 * Keeps a list of pools, gives each an ID and a parent transform under its own, and resets or
 * destroys them together. Destroying the module also destroys its pools.
 */
#include "core/pools/ObjectPoolModule.h"

#include <utility>

#include "core/pools/Pool.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace quiver {

void ObjectPoolModule::SetSoundManagerInitializer(std::function<void()> initializer) {
  soundManagerInitializer_ = std::move(initializer);
}

void ObjectPoolModule::Awake() { Initialize(); }

void ObjectPoolModule::Initialize() {
  poolsParent = Ref<Transform>(transform());
  defaultPoolable_ = defaultPoolableTemplate;
  // Runs last so that poolsParent is already set for pools the callback may add; it has to be
  // registered before Initialize.
  if (soundManagerInitializer_) soundManagerInitializer_();
}

Transform* ObjectPoolModule::AddPool(Pool& pool) {
  pool.poolID = nextPoolID;
  // The pool must already be owned by a shared_ptr, or shared_from_this throws.
  poolList.push_back(pool.shared_from_this());
  ++nextPoolID;
  GameObject* parent = nullptr;
  if (!parentTemplate.empty()) parent = Templates::Instantiate(parentTemplate, poolsParent.get());
  // Covers both an empty template name and a failed instantiation; ID 3 gets a plain object named
  // "Pool 3".
  if (!parent) parent = GameObject::Create("Pool " + std::to_string(pool.poolID), poolsParent.get());
  poolParenetTransforms.push_back(Ref<Transform>(parent->transform()));
  return parent->transform();
}

// Uses the ID as an index into poolList, which keeps ownership of the returned pool.
Pool* ObjectPoolModule::GetPool(int poolID) const {
  if (poolID < 0 || static_cast<size_t>(poolID) >= poolList.size()) {
    Log::Warning("ObjectPoolModule: no pool with ID " + std::to_string(poolID));
    return nullptr;
  }
  return poolList[static_cast<size_t>(poolID)].get();
}

void ObjectPoolModule::ResetAllPools() {
  for (const auto& pool : poolList) pool->ResetPool();
}

void ObjectPoolModule::DestroyAllPools() {
  while (!poolList.empty()) {
    // Destroyed before the pop, which may release the last reference.
    poolList.back()->DestroyPool();
    poolList.pop_back();
  }
}

void ObjectPoolModule::OnDestroy() { DestroyAllPools(); }

}  // namespace quiver
