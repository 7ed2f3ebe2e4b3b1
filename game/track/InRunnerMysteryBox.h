#pragma once
// An in-run mystery box: breaks after its health in stuck arrows and reveals one of its objects.
#include <cstdint>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "game/common/IStickable.h"

namespace quiver {

class InRunnerMysteryBox : public engine::Behaviour, public IStickable {
 public:
  bool isBroken = false;
  std::vector<engine::Ref<engine::GameObject>> objectCreatePool;
  int32_t startHealth = 5;
  int32_t currentHealth = 5;
  engine::Ref<engine::Image> healthBarFill;

  StickType GetStickType() override { return StickType::Destroy; }
  void Stick(BulletInGame* arrow, engine::Rigidbody* stuckRb, engine::Vector3 stickPos, engine::Vector3 stickNormal) override;
  float GetBulletLifetime() override { return 0.1f; }
  bool ScaleDownOnDestroy() override { return true; }

 protected:
  void Start() override;
};

}  // namespace quiver
