#pragma once
// The pile of loose arrows shown at a door station while a charge is being loaded.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace quiver {

class ProgressedPowerupArrowHeap : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> heapedArrowObjects;
  float completedRate = 0.f;
  float scaleBumpDuration = 0.45f;
  engine::Vector3 scale0 = engine::Vector3::one();

  void SpawnAllArrows() { SpawnSomeArrows(static_cast<int>(heapedArrowObjects.size())); }
  // Shows the first `spawnCount` arrows, with the heap's scale punch.
  void SpawnSomeArrows(int spawnCount);
  // Hides the first completedRate share of the arrows (completedRate = min(newRate, 1)).
  void UseArrows(float newRate);

 protected:
  void Start() override { scale0 = transform()->localScale(); }
};

}  // namespace quiver
