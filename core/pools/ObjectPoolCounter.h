#pragma once
// Developer tool: records which effect types were spawned, to list the pool entries never used.
// Developer builds only.
#if QUIVER_DEVELOPER
#include <vector>

#include "core/pools/ObjectPooler.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace quiver {

class ObjectPoolCounter : public engine::Behaviour {
 public:
  inline static engine::Ref<ObjectPoolCounter> Instance;
  std::vector<ObjectPooler::ObjectType> usedObjectTypes;    // every spawned type once, latest last
  std::vector<ObjectPooler::ObjectType> unusedObjectTypes;  // filled by ListUnusedTypes
  bool isFirst = false;

  void TypeUsed(ObjectPooler::ObjectType usedType);
  // The developer key I: every type of the pool's entries, in their order, never spawned.
  void ListUnusedTypes();

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace quiver
#endif
