/*
 * Splits one health bar into levelCount equal shares and completes a step whenever the lost health
 * reaches the next share. Hits lower currentHealth, and CheckSituation turns it into the fill of
 * the current step's image and decides on StepUp.
 */
#include "game/track/PowerUpProgressiveBowUpgrade.h"

#include <algorithm>

#include "game/runner/BulletInMagazine.h"

namespace quiver {

void PowerUpProgressiveBowUpgrade::Start() {
  currentHealth = startHealth;
  UpdateFill();
  PowerUpHitMultipleShootGate::Start();
}

// Without an amount this runs the whole check, so it can also advance a step, not just redraw.
void PowerUpProgressiveBowUpgrade::UpdateFill() { CheckSituation(); }

void PowerUpProgressiveBowUpgrade::UpdateFill(float amount) {
  const size_t at = static_cast<size_t>(std::max(nextStep - 1, 0));
  if (at < fillImages.size() && fillImages[at]) fillImages[at]->SetFillAmount(std::clamp(amount, 0.f, 1.f));
}

void PowerUpProgressiveBowUpgrade::AfterHitEffects(const std::shared_ptr<BulletInMagazine>& bullet) {
  const int32_t damage = upByCount || !bullet ? 1 : bullet->GetIntDamage();
  currentHealth = std::max(currentHealth - damage, 0);
  CheckSituation();
}

void PowerUpProgressiveBowUpgrade::CheckSituation() {
  if (startHealth <= 0 || levelCount <= 0) return;
  const float a = 1.f - static_cast<float>(currentHealth) / static_cast<float>(startHealth);
  const float b = 1.f / static_cast<float>(levelCount);
  // With 20 health and 4 levels a share b is 0.25, or five points: at 17 health a is 0.15 and the
  // first image fills to 0.6. The small tolerance below keeps float rounding from delaying a step
  // that is exactly reached, as at 15.
  UpdateFill((a - b * static_cast<float>(nextStep - 1)) / b);
  if (a >= b * static_cast<float>(nextStep) - 1e-6f) StepUp();
}

void PowerUpProgressiveBowUpgrade::StepUp() {
  // After the last step nextStep is levelCount + 1, and further calls change nothing.
  if (nextStep > levelCount) return;
  const size_t i = static_cast<size_t>(nextStep);
  if (i - 1 < bowImages.size() && bowImages[i - 1]) bowImages[i - 1]->SetActive(false);
  if (i < bowImages.size() && bowImages[i]) bowImages[i]->SetActive(true);
  if (i - 1 < fillImages.size() && fillImages[i - 1]) fillImages[i - 1]->SetFillAmount(1.f);
  if (i - 1 < completedStarSprites.size() && completedStarSprites[i - 1]) completedStarSprites[i - 1]->SetActive(true);
  ++nextStep;
}

}  // namespace quiver
