#pragma once
// A pool of scene objects made from one template, registered by number with ObjectPoolModule.
// Static pools make every instance at initialisation, dynamic ones on demand up to their size;
// when a pool runs dry it takes back its oldest instance in use (CallBack) or grows (Expand).
// Make pools with std::make_shared: the registry and the pooled objects hold them by shared and
// weak pointer.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace quiver {

class Poolable;
struct PoolTicket;

class Pool : public std::enable_shared_from_this<Pool> {
 public:
  enum class poolType { Static = 0, Dynamic = 1 };
  enum class emptyPoolBehavior { CallBack = 0, Expand = 1 };

  // Instances without a Poolable get one when they are made.
  Pool(std::string templateObject, int poolAmount, poolType type, emptyPoolBehavior emptyBehavior);
  explicit Pool(const PoolTicket& ticket);
  virtual ~Pool() = default;

  int poolID = -1;  // given by the registry
  engine::Ref<engine::Transform> poolParent;  // where free instances live
  bool isInitiialized = false;
  bool manualOnSpawnCall = false;  // spawning leaves OnSpawn to the caller
  emptyPoolBehavior emptyBehavior = emptyPoolBehavior::Expand;
  poolType type = poolType::Dynamic;
  std::string templateObject;  // engine template name
  engine::Ref<engine::GameObject> lastSpawnedObject;
  std::vector<engine::Ref<engine::GameObject>> instances;  // every instance made, in order
  std::deque<engine::Ref<engine::GameObject>> pool;        // the free instances
  std::deque<engine::Ref<Poolable>> busyInstances;         // in use, oldest first
  int poolAmount = 20;
  int totalCreated = 0;

  // Registers the pool and, for a static pool, makes its instances. A second call only logs:
  // registering again would leave the first instances orphaned and miscount the pool.
  void Initialize();
  void GeneratePool();
  // The next free instance, now in use; none (with a log line) when none can be had.
  engine::GameObject* GetInstance();

  virtual void InitializeInstance(engine::GameObject* instance);
  // Every form hands out an instance and, unless manualOnSpawnCall, calls its OnSpawn.
  // Spawn(): under the listener parent (see SetListenerParentProvider) at local position zero.
  virtual engine::GameObject* Spawn();
  virtual engine::GameObject* Spawn(const engine::Vector3& position);
  virtual engine::GameObject* Spawn(const engine::Vector3& position, const engine::Quaternion& rotation);
  virtual engine::GameObject* Spawn(const engine::Vector3& position, const engine::Quaternion& rotation,
                                    engine::Transform* parent);
  // Casts a ray (origin, direction, up to `distance`, against `layerMask`); without a hit nothing
  // is handed out and the answer is false. On a hit the instance goes to the hit point looking
  // along world up, or with `randomRotation` along a random direction in the surface plane, with
  // the hit normal as its up.
  virtual bool Spawn(const engine::Vector3& rayOrigin, const engine::Vector3& rayDirection, float distance,
                     int layerMask, bool randomRotation);
  virtual engine::GameObject* GetSpawnInstance() { return lastSpawnedObject.get(); }

  // Back under poolParent (world pose kept), out of the in-use queue, into the free queue. An
  // instance that is not in use is ignored, so no instance is ever free twice.
  void ReturnInstance(Poolable* instance);
  // Returns every instance in use, oldest first.
  void ResetPool();
  // Destroys every instance.
  void DestroyPool();

  // Where argument-less spawns go: the sound manager's audio listener object. Set by the sound
  // manager; without one such spawns stay at the scene root.
  static void SetListenerParentProvider(std::function<engine::Transform*()> provider);

 private:
  void CreateInstance();
  void HandleEmptyPool();
  engine::GameObject* Finish(engine::GameObject* instance);
  inline static std::function<engine::Transform*()> listenerParentProvider_;
};

}  // namespace quiver
