#pragma once
// The scene's shared enemy tuning. The values are defaults; a scene may set others.
#include "core/base/Singleton.h"

namespace quiver {

class EnemyController : public Singleton<EnemyController> {
 public:
  // Largest signed z distance (object z minus player z) at which outlines switch on.
  float outlineActivateDistance = 8.f;

 protected:
  // Registers at once, so that others find it before their own creation completes.
  void Awake() override;
};

}  // namespace quiver
