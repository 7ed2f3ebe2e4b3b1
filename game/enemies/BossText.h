#pragma once
// A count label that follows a limb of the limb boss and faces the player: at creation it hands
// its text to the limb and hides its own object.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/WorldText.h"

namespace quiver {

class EnemyBossLimb;

class BossText : public engine::Behaviour {
 public:
  engine::Ref<EnemyBossLimb> followT;
  engine::Vector3 followOffset{0.f, 0.f, -0.3f};
  bool follow = true;
  bool lookAt = true;
  engine::Ref<engine::WorldText> text;

  // Places the label at its limb once.
  void Init();

 protected:
  void Awake() override;
  void LateUpdate() override;
};

}  // namespace quiver
