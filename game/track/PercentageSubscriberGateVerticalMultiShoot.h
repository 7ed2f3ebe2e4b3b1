#pragma once
// The sliding gate on a rotating pole: it moves with the pole's turn and reaches a better
// power-up at every step threshold; running through grants the step reached. Guarded like the
// blocker gates.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/track/IPercentageSubscriber.h"
#include "game/track/PowerUpHitMultipleShootGate.h"

namespace quiver {

class StickableRotatingPole;

class PercentageSubscriberGateVerticalMultiShoot : public PowerUpHitMultipleShootGate, public IPercentageSubscriber {
 public:
  struct Step {
    engine::Ref<engine::Image> img;
    engine::Ref<PowerUpSingle> single;
  };
  engine::Ref<StickableRotatingPole> pole;
  engine::Ref<engine::Transform> movingTransform;
  std::vector<Step> powerUps;
  engine::Vector3 endLocalPositionOffset;
  engine::Vector3 startLocalPosition;
  int lastThresholdIndex = -1;

  void UpdateSubscriber(float percentage) override;

 protected:
  void Start() override;
  void Grant() override;
};

}  // namespace quiver
