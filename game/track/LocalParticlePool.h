#pragma once
// A small ring of effect objects restarted in turn, at most one restart per cooldown.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace quiver {

class LocalParticlePool : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> particleObjects;
  int currentParticle = 0;
  float cooldown = 0.02f;
  float cooldownCounter = 0.02f;

  // Restarts the effect at currentParticle and returns that effect's transform (the one restarted),
  // or none within the cooldown or with an empty ring.
  engine::Transform* UseParticle();

 protected:
  void Update() override;
};

}  // namespace quiver
