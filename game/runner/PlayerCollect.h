#pragma once
// On the player: every contact with a collectable layer calls IPlayerCollectable::GetCollected on
// the touched object, else on its parents, else on its children. It counts what the player ran
// into, by the collectable's object name, each object once, for a run's record.
#include <cstdint>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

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

  // Collectables run into so far in the process, by object name, in the order first met.
  static const std::vector<std::pair<std::string, int>>& Collections();

 private:
  std::unordered_set<int64_t> counted_;  // the objects already counted in this scene
};

}  // namespace quiver
