#pragma once
// On the player: every contact with a collectable layer calls IPlayerCollectable::GetCollected on
// the touched object, else on its parents, else on its children.
#include "core/base/Singleton.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace quiver {

class PlayerCollect : public Singleton<PlayerCollect> {
 public:
  int collectableLayers = 0;
  engine::Ref<engine::GameObject> collectParticleFPS;
  engine::Ref<engine::GameObject> collectParticleFPSDouble;

  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace quiver
