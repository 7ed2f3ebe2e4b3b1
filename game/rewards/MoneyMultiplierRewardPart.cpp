#include "game/rewards/MoneyMultiplierRewardPart.h"

#include "engine/scene/GameObject.h"

namespace quiver {

void MoneyMultiplierRewardPart::Awake() { Highlight(); }

engine::Image* MoneyMultiplierRewardPart::Highlight() {
  // The multiplier may switch a slot before the slot itself woke.
  if (!selectedImage) selectedImage = engine::Ref<engine::Image>(gameObject()->GetComponent<engine::Image>());
  return selectedImage.get();
}

void MoneyMultiplierRewardPart::Activate() {
  if (engine::Image* image = Highlight()) image->SetEnabled(true);
}

void MoneyMultiplierRewardPart::Inactivate() {
  if (engine::Image* image = Highlight()) image->SetEnabled(false);
}

}  // namespace quiver
