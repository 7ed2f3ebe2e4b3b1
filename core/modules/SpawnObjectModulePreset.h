#pragma once
#include "core/pools/ObjectPooler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace quiver {

struct SpawnObjectModulePreset {
  ObjectPooler::ObjectType poolType = ObjectPooler::ObjectType::Default;
  engine::Ref<engine::Transform> spawnPosTarget;  // required
  engine::Ref<engine::Transform> spawnRotTarget;  // may be absent: identity
  engine::Ref<engine::Transform> spawnParent;     // may be absent
  bool scaleMultiplierActive = false;
  float scaleMultiplier = 1.f;

  // The spawned object, or none (no position target: a warning; the pool has none of the type).
  engine::GameObject* Spawn() const;
};

}  // namespace quiver
