/*
 * Keeps a single counter across scene loads, records the pool types it is told about, and on a key
 * press compares them with the pooler's entries.
 */
#include "core/pools/ObjectPoolCounter.h"

#if QUIVER_DEVELOPER
#include <algorithm>

#include "engine/input/DeveloperKeys.h"

using namespace engine;

namespace quiver {

void ObjectPoolCounter::Awake() {
  if (Instance && Instance.get() != this) {
    Object::Destroy(gameObject());
    return;
  }
  Instance = Ref<ObjectPoolCounter>(this);
  Object::DontDestroyOnLoad(gameObject());
  isFirst = true;
}

void ObjectPoolCounter::TypeUsed(ObjectPooler::ObjectType usedType) {
  // Only the instance that claimed the singleton in Awake records; a duplicate leaves isFirst
  // false.
  if (!isFirst) return;
  // Removing before appending keeps entries unique and moves repeats to the end: A, B, then A
  // again gives B, A.
  std::erase(usedObjectTypes, usedType);
  usedObjectTypes.push_back(usedType);
}

void ObjectPoolCounter::Update() {
  if (DeveloperKeys::GetKeyDown(KeyCode::I)) ListUnusedTypes();
}

void ObjectPoolCounter::ListUnusedTypes() {
  unusedObjectTypes.clear();
  ObjectPooler* pooler = ObjectPooler::I();
  if (!pooler) return;
  for (const auto& entry : pooler->Pools)
    if (std::find(usedObjectTypes.begin(), usedObjectTypes.end(), entry.Type) == usedObjectTypes.end())
      unusedObjectTypes.push_back(entry.Type);
}

}  // namespace quiver
#endif
