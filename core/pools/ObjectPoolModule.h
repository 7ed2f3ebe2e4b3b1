#pragma once
// The scene-wide registry of pools (Pool): it numbers them, gives each a parent object and
// destroys every pooled object when it goes. It starts the sound manager once it is ready.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/Singleton.h"
#include "engine/scene/Ref.h"

namespace quiver {

class Pool;

class ObjectPoolModule : public Singleton<ObjectPoolModule> {
 public:
  int nextPoolID = 0;
  std::vector<std::shared_ptr<Pool>> poolList;
  std::vector<engine::Ref<engine::Transform>> poolParenetTransforms;  // one per pool
  engine::Ref<engine::Transform> poolsParent;  // the registry's own transform once initialised
  std::string defaultPoolableTemplate;
  std::string parentTemplate;  // instantiated once per pool as its parent object

  const std::string& defaultPoolable() const { return defaultPoolable_; }
  int poolExpansionStep() const { return poolExpansionStep_; }  // instances a static pool adds
  void SetPoolExpansionStep(int value) { poolExpansionStep_ = value; }

  // Run when the registry first becomes active.
  void Initialize();
  // Numbers the pool, keeps it and makes its parent object; returns that parent's transform.
  engine::Transform* AddPool(Pool& pool);
  // The pool of that number, or none (with a log line).
  Pool* GetPool(int poolID) const;
  void ResetAllPools();
  // Last registered first; runs when the registry is destroyed.
  void DestroyAllPools();

  // Called at the end of Initialize: the sound manager's start-up (it creates the sound pools).
  static void SetSoundManagerInitializer(std::function<void()> initializer);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::string defaultPoolable_;
  int poolExpansionStep_ = 4;
  inline static std::function<void()> soundManagerInitializer_;
};

}  // namespace quiver
