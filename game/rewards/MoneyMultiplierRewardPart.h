#pragma once
// One slot of the money multiplier: its multiple of the base and its highlight.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quiver {

class MoneyMultiplierRewardPart : public engine::Behaviour {
 public:
  float rewardAmount = 1.f;
  engine::Ref<engine::Text> rewardText;      // "x" followed by the multiplier
  engine::Ref<engine::Image> selectedImage;  // the slot's own image, found when first active

  void Activate();
  void Inactivate();

 protected:
  void Awake() override;

 private:
  engine::Image* Highlight();
};

}  // namespace quiver
