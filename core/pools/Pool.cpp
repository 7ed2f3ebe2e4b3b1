/*
 * Moves instances between a free queue and an in-use queue, while a third list keeps each one made
 * so that DestroyPool can reach them all. Initialize has to run first, since it registers the pool
 * and obtains the parent under which instances are created. Each Spawn form takes an instance
 * through GetInstance, which creates or reclaims one if none is free, then places it and ends in
 * Finish. ReturnInstance closes the circle by putting it back at the tail of the free queue.
 */
#include "core/pools/Pool.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/pools/ObjectPoolModule.h"
#include "core/pools/PoolTicket.h"
#include "core/pools/Poolable.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

using namespace engine;

namespace quiver {

Pool::Pool(std::string templateObject_, int poolAmount_, poolType type_, emptyPoolBehavior emptyBehavior_)
    : emptyBehavior(emptyBehavior_), type(type_), templateObject(std::move(templateObject_)), poolAmount(poolAmount_) {}

Pool::Pool(const PoolTicket& ticket) : Pool(ticket.objectToPool, ticket.poolAmount, ticket.type, ticket.emptyBehavior) {}

void Pool::SetListenerParentProvider(std::function<Transform*()> provider) {
  listenerParentProvider_ = std::move(provider);
}

void Pool::Initialize() {
  if (isInitiialized) {
    Log::Warning("pool with ID: " + std::to_string(poolID) +
                 " is already initialized but there was a redundant initialization attempt. "
                 "(pool.Initialize is called more than once on the same pool)");
    return;
  }
  pool.clear();
  if (ObjectPoolModule* module = ObjectPoolModule::I())
    poolParent = Ref<Transform>(module->AddPool(*this));
  else
    Log::Error("Pool: no active ObjectPoolModule to register with; instances stay at the scene root");
  // Comes after registration because CreateInstance parents each object under poolParent.
  GeneratePool();
  isInitiialized = true;
}

// A dynamic pool starts empty and treats poolAmount as a ceiling: with 20, a static pool makes 20
// instances here and a dynamic one makes none.
void Pool::GeneratePool() {
  if (type != poolType::Static) return;
  for (int i = 0; i < poolAmount; ++i) CreateInstance();
}

// totalCreated rises only on success, which HandleEmptyPool uses to detect a failed attempt. It is
// not lowered when an instance is destroyed.
void Pool::CreateInstance() {
  GameObject* instance = Templates::Instantiate(templateObject, poolParent.get());
  if (!instance) {
    Log::Error("Pool " + std::to_string(poolID) + ": no template object '" + templateObject + "'");
    return;
  }
  ++totalCreated;
  InitializeInstance(instance);
  pool.push_back(Ref<GameObject>(instance));
}

// The in-use queue holds Poolables, so each instance must have one. shared_from_this throws if no
// shared_ptr owns the pool.
void Pool::InitializeInstance(GameObject* instance) {
  Poolable* poolable = instance->GetComponent<Poolable>();
  if (!poolable) poolable = instance->AddComponent<Poolable>();
  poolable->Initialize(shared_from_this());
  instances.push_back(Ref<GameObject>(instance));
}

void Pool::HandleEmptyPool() {
  // Only the oldest living instance is recalled. If nothing is in use, the free queue stays empty
  // and GetInstance reports it.
  if (emptyBehavior == emptyPoolBehavior::CallBack) {
    while (!busyInstances.empty() && !busyInstances.front()) busyInstances.pop_front();
    if (!busyInstances.empty()) busyInstances.front()->ReturnToPool();  // reset, and free again
    return;
  }
  // GetInstance gets here for a dynamic pool only once its size is used up, so the ceiling goes up
  // by one to admit one more.
  if (type == poolType::Dynamic) {
    ++poolAmount;
    CreateInstance();
    return;
  }
  ObjectPoolModule* module = ObjectPoolModule::I();
  // A static pool of 10 with a step of 4 goes to 14, and the loop makes the four that are short.
  poolAmount += module ? module->poolExpansionStep() : 4;
  while (totalCreated < poolAmount) {
    const int before = totalCreated;
    CreateInstance();
    // Without this exit a missing template would keep the loop running for good, since
    // totalCreated would stay below poolAmount.
    if (totalCreated == before) break;  // no template: logged
  }
}

GameObject* Pool::GetInstance() {
  auto dropDead = [this] {
    while (!pool.empty() && !pool.front()) pool.pop_front();
  };
  // Destroyed instances at the head must go before the emptiness test, or they would pass for free
  // ones. Those further back are dropped when they reach the head.
  dropDead();
  if (pool.empty()) {
    // Below its size a dynamic pool creates before it recalls, even in CallBack mode: with size 3
    // and two in use, the third request makes a new instance and the fourth goes to
    // HandleEmptyPool.
    if (type == poolType::Dynamic && totalCreated < poolAmount)
      CreateInstance();
    else
      HandleEmptyPool();
  }
  dropDead();
  if (pool.empty()) {
    Log::Error("pool with ID: " + std::to_string(poolID) + " has no free instance to hand out");
    return nullptr;
  }
  GameObject* instance = pool.front().get();
  pool.pop_front();
  busyInstances.push_back(Ref<Poolable>(instance->GetComponent<Poolable>()));
  lastSpawnedObject = Ref<GameObject>(instance);
  return instance;
}

// Called after placement, so OnSpawn sees the final position and parent.
GameObject* Pool::Finish(GameObject* instance) {
  if (instance && !manualOnSpawnCall)
    if (Poolable* poolable = instance->GetComponent<Poolable>()) poolable->OnSpawn();
  return instance;
}

GameObject* Pool::Spawn() {
  GameObject* instance = GetInstance();
  if (!instance) return nullptr;
  if (listenerParentProvider_)
    if (Transform* listener = listenerParentProvider_()) instance->transform()->SetParent(listener, true);
  // Relative to the listener if there is one, otherwise to the parent the instance already has.
  // Its rotation is left from its last use.
  instance->transform()->SetLocalPosition(Vector3::zero());
  return Finish(instance);
}

GameObject* Pool::Spawn(const Vector3& position) {
  GameObject* instance = GetInstance();
  if (!instance) return nullptr;
  instance->transform()->SetPosition(position);
  return Finish(instance);
}

GameObject* Pool::Spawn(const Vector3& position, const Quaternion& rotation) {
  GameObject* instance = GetInstance();
  if (!instance) return nullptr;
  instance->transform()->SetPositionAndRotation(position, rotation);
  return Finish(instance);
}

GameObject* Pool::Spawn(const Vector3& position, const Quaternion& rotation, Transform* parent) {
  GameObject* instance = GetInstance();
  if (!instance) return nullptr;
  instance->transform()->SetPositionAndRotation(position, rotation);
  // Keeps the world pose just set, so the arguments are world values even when a parent is given.
  if (parent) instance->transform()->SetParent(parent, true);
  return Finish(instance);
}

bool Pool::Spawn(const Vector3& rayOrigin, const Vector3& rayDirection, float distance, int layerMask,
                 bool randomRotation) {
  RaycastHit hit;
  // The ray is cast before an instance is taken, so a miss leaves the queues untouched.
  if (!Physics::Raycast(rayOrigin, rayDirection, hit, distance, layerMask)) return false;
  GameObject* instance = GetInstance();
  if (!instance) return false;
  Vector3 direction = Vector3::up();
  if (randomRotation) {
    const Vector3 normal = hit.normal.normalized();
    const float alongUp = std::fabs(Vector3::Dot(hit.normal, Vector3::up()));
    const float alongForward = std::fabs(Vector3::Dot(hit.normal, Vector3::forward()));
    // Takes whichever axis is less aligned with the normal, so that the cross product does not
    // vanish. For a floor normal (0, 1, 0) this is forward, giving the tangent (-1, 0, 0), which
    // is then turned about the normal by a random angle.
    const Vector3 reference = alongUp < alongForward ? Vector3::up() : Vector3::forward();
    const Vector3 tangent = Vector3::Cross(reference, hit.normal);
    direction = Quaternion::AngleAxis(Random::Range(0.f, 360.f), normal) * tangent;
  }
  instance->transform()->SetPositionAndRotation(hit.point, Quaternion::LookRotation(direction, hit.normal));
  Finish(instance);
  return true;
}

void Pool::ReturnInstance(Poolable* instance) {
  if (!instance) return;
  auto inUse = std::find(busyInstances.begin(), busyInstances.end(), Ref<Poolable>(instance));
  if (inUse == busyInstances.end()) {
    Log::Warning("pool with ID: " + std::to_string(poolID) + ": an instance that is not in use was returned; ignored");
    return;
  }
  instance->transform()->SetParent(poolParent.get(), true);
  busyInstances.erase(inUse);
  // Joining at the tail means the instance that has been free longest is handed out next.
  pool.push_back(Ref<GameObject>(instance->gameObject()));
}

void Pool::ResetPool() {
  const size_t inUse = busyInstances.size();
  // The count is fixed beforehand, so the loop ends even if instances are spawned while others are
  // being returned.
  for (size_t i = 0; i < inUse && !busyInstances.empty(); ++i) {
    // A copy of the reference, because returning the instance erases its queue entry.
    Ref<Poolable> oldest = busyInstances.front();
    if (oldest)
      oldest->ReturnToPool();
    else
      busyInstances.pop_front();
  }
}

void Pool::DestroyPool() {
  // Inside engine callbacks (the registry's own destruction) only the deferred way is allowed.
  const bool deferred = World::Current().InCallback();
  for (const Ref<GameObject>& instance : instances) {
    if (!instance) continue;
    if (deferred)
      Object::Destroy(instance.get());
    else
      Object::DestroyImmediate(instance.get());
  }
  // A deferred destroy leaves objects alive for a while after the lists are emptied; a return in
  // that time is logged and ignored by ReturnInstance.
  instances.clear();
  pool.clear();
  busyInstances.clear();
}

}  // namespace quiver
